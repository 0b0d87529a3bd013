#pragma once

#include "swf/format/Records.h"

#include <cstdint>
#include <span>
#include <vector>

namespace swfbuilder {

// A small picture for the bitmap tags: straight (not premultiplied) RGBA
// pixels, row after row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<swf::Rgba> pixels;

    static Picture filled(int width, int height, swf::Rgba color);
    // Four colours, one per quarter: top left, top right, bottom left,
    // bottom right.
    static Picture quarters(int width, int height, swf::Rgba topLeft, swf::Rgba topRight, swf::Rgba bottomLeft,
        swf::Rgba bottomRight);
    swf::Rgba& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const swf::Rgba& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Files the bitmap tags carry, encoded with libjpeg, libpng and giflib.
// JPEG ignores alpha and samples colour at full resolution, so flat colours
// come back within a few levels. GIF maps each distinct colour to a palette
// entry (at most 255) and alpha 0 to a transparent one.
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality = 95, bool progressive = false);
std::vector<uint8_t> encodePng(const Picture& picture);
std::vector<uint8_t> encodeGif(const Picture& picture);

// A whole JPEG file cut as DefineBits stores it: the tables (SOI, the
// quantisation and Huffman tables, EOI) for JPEGTables, and the rest (SOI,
// frame, scan, EOI) for the DefineBits tag.
struct SplitJpeg {
    std::vector<uint8_t> tables;
    std::vector<uint8_t> image;
};
SplitJpeg splitJpeg(std::span<const uint8_t> jpeg);

// One tag, ready for MovieBuilder::defineBitmap().
struct BitmapTag {
    uint16_t code = 0;
    std::vector<uint8_t> body;
};

// The formats of DefineBitsLossless/2.
enum class LosslessFormat : uint8_t {
    ColorMapped = 3, // a colour table of up to 256 entries and index rows
    Pix15 = 4, // 5 bits a channel; DefineBitsLossless only
    Pix32 = 5, // XRGB, or ARGB premultiplied in DefineBitsLossless2
};

// Writes the bitmap tags from encoded files or pictures.
class BitmapBuilder {
public:
    static BitmapTag jpegTables(std::span<const uint8_t> tables);
    static BitmapTag defineBits(uint16_t id, std::span<const uint8_t> imageStream);
    // JPEG, PNG or GIF data.
    static BitmapTag defineBitsJpeg2(uint16_t id, std::span<const uint8_t> data);
    // The image data and one alpha byte per pixel, deflated here; no alpha
    // bytes leaves BitmapAlphaData empty.
    static BitmapTag defineBitsJpeg3(uint16_t id, std::span<const uint8_t> data, std::span<const uint8_t> alpha);
    // DefineBitsLossless2 when withAlpha, else DefineBitsLossless.
    static BitmapTag defineBitsLossless(uint16_t id, const Picture& picture, LosslessFormat format, bool withAlpha);
    // The same fields written as given, with the zlib data as it is, for
    // damaged tags. colorTableLast is BitmapColorTableSize (format 3).
    static BitmapTag rawLossless(uint16_t id, uint8_t format, uint16_t width, uint16_t height,
        uint8_t colorTableLast, std::span<const uint8_t> zlibData, bool withAlpha);
};

// zlib-compresses bytes, as the lossless and alpha data are stored.
std::vector<uint8_t> deflateBytes(std::span<const uint8_t> data);

} // namespace swfbuilder
