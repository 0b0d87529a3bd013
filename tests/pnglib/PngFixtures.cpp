/*
 * Builds test inputs for the PNG component. encodePng fills libpng's write structures from a
 * PngPicture, packs each row with packRow, and collects the encoded bytes in a QByteArray through
 * appendBytes, so no file exists until writeFile stores one. pngSignature, pngChunk and ihdrChunk
 * build files byte by byte, for sizes or damage a writer would refuse. Surface owns a pixel buffer
 * with optional row padding and points its DeviceContext at it, so a test can draw and then read
 * single pixels or compare every byte.
 */
#include "PngFixtures.h"

#include <QFile>

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace pngtest {

namespace {

// A fixture that libpng refuses to write is a broken test; stopping at once
// keeps libpng's longjmp out of the test code.
[[noreturn]] void onWriteError(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "PNG fixture: %s\n", message);
    std::abort();
}

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    // libpng hands each encoded piece here; the io pointer is the QByteArray that encodePng
    // registers, so the output grows in write order.
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Output goes to memory, so there is nothing to flush.
void noFlush(png_structp) { }

// One row as libpng's writer takes it: samples below 8 bits packed from the
// high bits down, 16-bit samples big-endian.
std::vector<png_byte> packRow(const PngPicture& picture, int y)
{
    // perRow counts samples, not bytes: a 13-pixel RGB row has 39.
    const int perRow = picture.width * channelsOf(picture.colorType);
    const uint16_t* samples = picture.samples.data() + size_t(y) * perRow;
    std::vector<png_byte> row;
    if (picture.bitDepth == 16) {
        for (int i = 0; i < perRow; ++i) {
            // Big-endian: the sample 0x1234 becomes byte 0x12, then byte 0x34.
            row.push_back(png_byte(samples[i] >> 8));
            row.push_back(png_byte(samples[i] & 0xff));
        }
    } else if (picture.bitDepth == 8) {
        for (int i = 0; i < perRow; ++i)
            row.push_back(png_byte(samples[i]));
    } else {
        // The byte count is rounded up and zeroed, so the spare low bits of the last byte stay 0:
        // 13 one-bit samples take 2 bytes.
        row.assign((size_t(perRow) * picture.bitDepth + 7) / 8, 0);
        for (int i = 0; i < perRow; ++i) {
            const int bit = i * picture.bitDepth;
            // Samples fill each byte from the left. At depth 2, the samples 3, 1, 2, 0 give 0xC0 |
            // 0x10 | 0x08 | 0x00 = 0xD8.
            row[size_t(bit / 8)] |= png_byte(samples[i] << (8 - picture.bitDepth - bit % 8));
        }
    }
    return row;
}

} // namespace

int channelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        // Gray, palette and any unknown colour type count as one channel.
        return 1;
    }
}

QByteArray encodePng(const PngPicture& picture)
{
    QByteArray out;
    // No error pointer is passed; libpng errors go to onWriteError, which aborts.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onWriteError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const auto& entry : picture.palette)
        palette.push_back({ entry[0], entry[1], entry[2] });
    // PLTE and the palette tRNS are written only when the picture supplies them.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    if (!picture.transparent.empty()) {
        png_color_16 color {};
        // One sample is a gray key; otherwise the first three samples are an RGB key.
        if (picture.transparent.size() == 1) {
            color.gray = picture.transparent[0];
        } else {
            color.red = picture.transparent[0];
            color.green = picture.transparent[1];
            color.blue = picture.transparent[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    if (picture.fileGamma)
        png_set_gAMA(png, info, *picture.fileGamma);
    // The header chunks must be written before any image rows.
    png_write_info(png, info);

    // rows keeps the packed bytes alive while rowPointers points into them, until png_write_image
    // returns.
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(packRow(picture, y));
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows)
        rowPointers.push_back(row.data());
    // png_write_image makes the interlace passes itself.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    // out already holds the whole file once png_write_end returns; this frees both structures.
    png_destroy_write_struct(&png, &info);
    return out;
}

QByteArray onePixelPng(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    PngPicture picture;
    // The defaults give a 1x1, 8-bit RGBA picture, so the four samples make exactly one pixel.
    picture.samples = { r, g, b, a };
    return encodePng(picture);
}

QByteArray pngSignature()
{
    // The fixed eight-byte PNG signature that starts every file.
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    const auto appendBigEndian = [&chunk](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(char((value >> shift) & 0xff));
    };
    // The length field counts the data only, so an empty IEND chunk is 12 bytes in all: length,
    // type and CRC.
    appendBigEndian(uint32_t(data.size()));
    // Exactly four type bytes are taken. The CRC covers type and data, but not the length.
    const QByteArray typeAndData = QByteArray(type, 4) + data;
    chunk.append(typeAndData);
    appendBigEndian(uint32_t(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size()))));
    return chunk;
}

QByteArray ihdrChunk(uint32_t width, uint32_t height)
{
    QByteArray data;
    // Width, then height, each as four big-endian bytes.
    for (uint32_t value : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char((value >> shift) & 0xff));
    // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filters, no interlace.
    data.append(QByteArray("\x08\x06\x00\x00\x00", 5));
    return pngChunk("IHDR", data);
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

Surface::Surface(int width, int height, std::array<uint8_t, 4> fill, int padding, uint8_t paddingByte)
{
    // A 2-pixel row with padding 3 has stride 11: 8 pixel bytes, then 3 padding bytes.
    const int stride = width * 4 + padding;
    // The whole buffer starts as paddingByte. The loop then overwrites only pixel bytes, so the
    // padding keeps that value.
    m_bytes.assign(size_t(stride) * height, paddingByte);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy(fill.begin(), fill.end(), m_bytes.begin() + y * stride + x * 4);
    // The context points into m_bytes, so drawing through it changes this surface's own buffer.
    m_context.bits = m_bytes.data();
    m_context.width = width;
    m_context.height = height;
    m_context.stride = stride;
}

std::array<uint8_t, 4> Surface::pixelAt(int x, int y) const
{
    const uint8_t* p = pixel(x, y);
    // Bytes come back in stored order, which the load test reads as blue, green, red, alpha.
    return { p[0], p[1], p[2], p[3] };
}

} // namespace pngtest
