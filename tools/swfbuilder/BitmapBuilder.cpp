/*
 * Turns Picture pixels into JPEG, PNG and GIF files through libjpeg, libpng and giflib, and cuts
 * JPEG files into a table stream and an image stream. It also wraps encoded data or raw pixels
 * into SWF bitmap tag bodies, returned as a tag code and bytes. Each tag builder writes the
 * character id with ByteWriter, then its format's fields. Lossless pixel data and JPEG3 alpha pass
 * through deflateBytes. The encoders throw std::runtime_error when the library reports a failure.
 */
#include "tools/swfbuilder/BitmapBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/TagWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace swfbuilder {

Picture Picture::filled(int width, int height, swf::Rgba color)
{
    // The pixel count is computed in size_t, so width times height is not multiplied as int.
    return { width, height, std::vector<swf::Rgba>(size_t(width) * size_t(height), color) };
}

Picture Picture::quarters(int width, int height, swf::Rgba topLeft, swf::Rgba topRight, swf::Rgba bottomLeft,
    swf::Rgba bottomRight)
{
    Picture picture = filled(width, height, topLeft);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The split points round down, so with a width of 5, columns 0-1 take the left colours
            // and columns 2-4 the right ones.
            const bool right = x >= width / 2, bottom = y >= height / 2;
            picture.at(x, y) = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
        }
    }
    return picture;
}

std::vector<uint8_t> deflateBytes(std::span<const uint8_t> data)
{
    // compressBound gives the worst-case output size, so a single compress2 call fits; afterwards
    // size holds the real length used by the resize.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateBytes: zlib failed");
    out.resize(size);
    return out;
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality, bool progressive)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and updates size as it writes; the bytes are copied out before
    // destroy, and the buffer is released with std::free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // This must come after jpeg_set_defaults, which assigns its own sampling factors and would
    // overwrite these.
    for (int i = 0; i < info.num_components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(picture.width) * 3);
    // next_scanline advances by one per jpeg_write_scanlines call. Each row is repacked from RGBA
    // into RGB, dropping alpha.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < picture.width; ++x) {
            const swf::Rgba& c = picture.at(x, int(info.next_scanline));
            row[size_t(x) * 3] = c.r;
            row[size_t(x) * 3 + 1] = c.g;
            row[size_t(x) * 3 + 2] = c.b;
        }
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> encodePng(const Picture& picture)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(picture.width);
    png.height = png_uint_32(picture.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, given no buffer, only measures the needed size; the second writes into a
    // vector of that size. A row stride of 0 lets libpng derive the stride from width and format.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error("encodePng: libpng failed");
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error("encodePng: libpng failed");
    out.resize(size);
    return out;
}

namespace {

// giflib output callback: it appends to the vector passed as UserData to EGifOpen, and returning
// count reports that every byte was taken.
int appendBytes(GifFileType* gif, const GifByteType* data, int count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

} // namespace

std::vector<uint8_t> encodeGif(const Picture& picture)
{
    // Index 0 is transparent; the picture's colours follow.
    std::map<std::tuple<uint8_t, uint8_t, uint8_t>, int> indices;
    std::vector<GifColorType> colours(256, GifColorType { 0, 0, 0 });
    std::vector<GifPixelType> raster(picture.pixels.size(), 0);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const swf::Rgba& c = picture.pixels[i];
        if (c.a == 0)
            continue;
        // try_emplace hands out the next index only to a new colour, numbering from 1 in order of
        // first appearance, so red, blue, red become 1, 2, 1. A 256th distinct colour would get
        // 256 and throw. Pixels with alpha 0 keep raster value 0 whatever their RGB.
        auto [it, added] = indices.try_emplace({ c.r, c.g, c.b }, int(indices.size()) + 1);
        if (it->second > 255)
            throw std::runtime_error("encodeGif: more than 255 colours");
        colours[size_t(it->second)] = { c.r, c.g, c.b };
        raster[i] = GifPixelType(it->second);
    }

    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    if (!gif)
        throw std::runtime_error("encodeGif: giflib failed");
    // Unused palette entries stay black; the screen descriptor uses colour resolution 8 and
    // background index 0.
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // Selects GIF89a, the version that carries the Graphic Control Extension written below.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK;
    // Graphic Control Extension: transparency on, no delay, index 0.
    const GifByteType control[] = { 0x01, 0, 0, 0 };
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < picture.height; ++y)
        ok = EGifPutLine(gif, raster.data() + size_t(y) * size_t(picture.width), picture.width) == GIF_OK;
    GifFreeMapObject(map);
    // The file is closed even after an earlier failure, so the handle is always released; the
    // close comes before && ok so it is never skipped.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok)
        throw std::runtime_error("encodeGif: giflib failed");
    return out;
}

// Each segment after SOI is 0xFF, a marker, and a big-endian length that counts itself, so it
// spans 2 + length bytes; a DQT of length 67 takes 69. DQT and DHT segments go to tables and all
// others to image. At SOS, the rest of the file, with the entropy data and its EOI, is copied to
// image unchanged.
SplitJpeg splitJpeg(std::span<const uint8_t> jpeg)
{
    constexpr uint8_t soi = 0xD8, eoi = 0xD9, sos = 0xDA, dqt = 0xDB, dht = 0xC4;
    SplitJpeg split;
    split.tables = { 0xFF, soi };
    split.image = { 0xFF, soi };
    size_t i = 2; // after SOI
    while (i + 4 <= jpeg.size()) {
        const uint8_t marker = jpeg[i + 1];
        const size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if (marker == sos) {
            split.image.insert(split.image.end(), jpeg.begin() + long(i), jpeg.end());
            break;
        }
        auto& piece = marker == dqt || marker == dht ? split.tables : split.image;
        piece.insert(piece.end(), jpeg.begin() + long(i), jpeg.begin() + long(i + 2 + length));
        i += 2 + length;
    }
    split.tables.insert(split.tables.end(), { 0xFF, eoi });
    return split;
}


BitmapTag BitmapBuilder::jpegTables(std::span<const uint8_t> tables)
{
    // JPEGTables has no character id; the table stream is the whole body.
    return { tag::JpegTables, std::vector<uint8_t>(tables.begin(), tables.end()) };
}

BitmapTag BitmapBuilder::defineBits(uint16_t id, std::span<const uint8_t> imageStream)
{
    ByteWriter body;
    body.u16(id);
    body.bytes(imageStream);
    return { tag::DefineBits, body.take() };
}

BitmapTag BitmapBuilder::defineBitsJpeg2(uint16_t id, std::span<const uint8_t> data)
{
    ByteWriter body;
    body.u16(id);
    body.bytes(data);
    return { tag::DefineBitsJpeg2, body.take() };
}

BitmapTag BitmapBuilder::defineBitsJpeg3(uint16_t id, std::span<const uint8_t> data, std::span<const uint8_t> alpha)
{
    ByteWriter body;
    body.u16(id);
    // The offset is the image data's length, so the deflated alpha starts right after it; with no
    // alpha, nothing follows the data.
    body.u32(uint32_t(data.size())); // AlphaDataOffset
    body.bytes(data);
    if (!alpha.empty())
        body.bytes(deflateBytes(alpha));
    return { tag::DefineBitsJpeg3, body.take() };
}

BitmapTag BitmapBuilder::rawLossless(uint16_t id, uint8_t format, uint16_t width, uint16_t height,
    uint8_t colorTableLast, std::span<const uint8_t> zlibData, bool withAlpha)
{
    ByteWriter body;
    body.u16(id);
    body.u8(format);
    body.u16(width);
    body.u16(height);
    // Only the colour-mapped format has BitmapColorTableSize; the other formats go straight from
    // height to the zlib data.
    if (format == 3)
        body.u8(colorTableLast);
    body.bytes(zlibData);
    return { withAlpha ? tag::DefineBitsLossless2 : tag::DefineBitsLossless, body.take() };
}

BitmapTag BitmapBuilder::defineBitsLossless(uint16_t id, const Picture& picture, LosslessFormat format, bool withAlpha)
{
    // Lossless2 stores colours premultiplied by alpha.
    auto stored = [withAlpha](swf::Rgba c) {
        if (withAlpha)
            return swf::Rgba { uint8_t((c.r * c.a + 127) / 255), uint8_t((c.g * c.a + 127) / 255),
                uint8_t((c.b * c.a + 127) / 255), c.a };
        return swf::Rgba { c.r, c.g, c.b, 255 };
    };
    ByteWriter data;
    uint8_t colorTableLast = 0;
    switch (format) {
    case LosslessFormat::ColorMapped: {
        std::vector<swf::Rgba> table;
        std::vector<uint8_t> indices;
        for (const swf::Rgba& pixel : picture.pixels) {
            const swf::Rgba c = stored(pixel);
            // A linear search keeps the table in order of first appearance, and an entry's
            // position is the pixel's index.
            auto found = std::find(table.begin(), table.end(), c);
            if (found == table.end()) {
                if (table.size() == 256)
                    throw std::runtime_error("defineBitsLossless: more than 256 colours");
                found = table.insert(table.end(), c);
            }
            indices.push_back(uint8_t(found - table.begin()));
        }
        // The field stores the entry count minus one, so three colours give 2.
        colorTableLast = uint8_t(table.size() - 1);
        for (const swf::Rgba& c : table)
            withAlpha ? data.rgba(c) : data.rgb(c);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                data.u8(indices[size_t(y) * size_t(picture.width) + size_t(x)]);
            // Index rows are padded to a multiple of 4 bytes: a width of 5 gets 3 zero bytes.
            for (int pad = picture.width; pad % 4; ++pad)
                data.u8(0);
        }
        break;
    }
    case LosslessFormat::Pix15:
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const swf::Rgba& c = picture.at(x, y);
                // Keeps the top 5 bits of each channel and ignores alpha, with no premultiplying.
                // For example, r 255, g 128, b 0 gives 31<<10 | 16<<5 = 0x7E00, written as 7E 00.
                const int value = (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
                data.u8(uint8_t(value >> 8)); // PIX15 is written high byte first
                data.u8(uint8_t(value));
            }
            // Each pixel takes 2 bytes, so an odd width leaves a row 2 bytes short of a 4-byte
            // multiple; one zero u16 fills it.
            if (picture.width % 2)
                data.u16(0);
        }
        break;
    case LosslessFormat::Pix32:
        for (const swf::Rgba& pixel : picture.pixels) {
            const swf::Rgba c = stored(pixel);
            // Each pixel is written as 4 bytes in A R G B order, so rows need no padding.
            data.u8(withAlpha ? c.a : 0); // Pix24Reserved is 0
            data.u8(c.r);
            data.u8(c.g);
            data.u8(c.b);
        }
        break;
    }
    // The whole pixel buffer, table included for format 3, goes into one zlib stream.
    return rawLossless(id, uint8_t(format), uint16_t(picture.width), uint16_t(picture.height), colorTableLast,
        deflateBytes(data.data()), withAlpha);
}

} // namespace swfbuilder
