// Bitmap tags read into decoded pixels, and damaged ones dropped with a note
// while the rest of the movie is read.
#include "ReadHelpers.h"

#include <zlib.h>

#include <string>

using namespace swf;
using namespace swf::test;
using swfbuilder::BitmapBuilder;
using swfbuilder::BitmapTag;
using swfbuilder::LosslessFormat;
using swfbuilder::Picture;

namespace {

const Rgba red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 };
const Rgba halfWhite { 255, 255, 255, 128 }, clear { 0, 0, 0, 0 };

Picture opaqueQuarters()
{
    return Picture::quarters(16, 16, red, green, blue, { 255, 255, 255, 255 });
}

Picture translucentQuarters()
{
    return Picture::quarters(16, 16, red, green, halfWhite, clear);
}

// The straight colour of a decoded pixel (the definition keeps it premultiplied).
Rgba pixelAt(const BitmapDefinition& bitmap, uint32_t x, uint32_t y)
{
    const uint32_t p = bitmap.image.pixels.at(size_t(y) * bitmap.image.width + x);
    const uint32_t a = p >> 24;
    auto straight = [a](uint32_t c) { return a ? uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : uint8_t(0); };
    return { straight(p >> 16 & 0xFF), straight(p >> 8 & 0xFF), straight(p & 0xFF), uint8_t(a) };
}

::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance)
{
    const int worst = std::max({ std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
        std::abs(actual.b - expected.b), std::abs(actual.a - expected.a) });
    if (worst <= tolerance || (actual.a == 0 && expected.a == 0))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgba(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected rgba(" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

// A movie with the given tags, then a solid shape with id 2.
Movie readWithShapeAfter(const std::vector<BitmapTag>& tags)
{
    swfbuilder::MovieBuilder builder;
    for (const BitmapTag& tag : tags)
        builder.defineBitmap(tag);
    builder.defineShape(2, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 10, 10, red));
    return readOk(builder.build());
}

std::vector<uint8_t> concat(std::initializer_list<std::span<const uint8_t>> pieces)
{
    std::vector<uint8_t> out;
    for (auto piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

const std::vector<uint8_t> eoiSoi { 0xFF, 0xD9, 0xFF, 0xD8 };

std::vector<uint8_t> alphaQuarters()
{
    std::vector<uint8_t> alpha(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            alpha[size_t(y * 16 + x)] = y < 8 ? 255 : x < 8 ? 128 : 0;
    return alpha;
}

} // namespace

TEST(BitmapTags, EveryKindReadsToItsPixels)
{
    const Picture opaque = opaqueQuarters(), translucent = translucentQuarters();
    const auto jpeg = swfbuilder::encodeJpeg(opaque);
    const auto split = swfbuilder::splitJpeg(jpeg);
    const auto alpha = alphaQuarters();
    const std::vector<Rgba> opaqueColours { red, green, blue, { 255, 255, 255, 255 } };
    const std::vector<Rgba> translucentColours { red, green, halfWhite, clear };
    const std::vector<Rgba> jpegWithAlpha { red, green, { 0, 0, 255, 128 }, clear };
    const std::vector<Rgba> pix15Colours { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 },
        { 255, 255, 255, 255 } };

    struct Case {
        const char* name;
        std::vector<BitmapTag> tags;
        std::vector<Rgba> quarters; // top left, top right, bottom left, bottom right
        int tolerance;
    };
    const std::vector<Case> cases = {
        { "DefineBits after JPEGTables", { BitmapBuilder::jpegTables(split.tables), BitmapBuilder::defineBits(1, split.image) },
            opaqueColours, 6 },
        { "DefineBits led by an EOI-SOI pair",
            { BitmapBuilder::jpegTables(split.tables), BitmapBuilder::defineBits(1, concat({ eoiSoi, split.image })) },
            opaqueColours, 6 },
        { "DefineBits with its own tables, JPEGTables empty",
            { BitmapBuilder::jpegTables({}), BitmapBuilder::defineBits(1, jpeg) }, opaqueColours, 6 },
        { "DefineBits with its own tables, JPEGTables a lone EOI",
            { BitmapBuilder::jpegTables(std::vector<uint8_t> { 0xFF, 0xD9 }), BitmapBuilder::defineBits(1, jpeg) },
            opaqueColours, 6 },
        { "DefineBitsJPEG2", { BitmapBuilder::defineBitsJpeg2(1, jpeg) }, opaqueColours, 6 },
        { "DefineBitsJPEG2, progressive", { BitmapBuilder::defineBitsJpeg2(1, swfbuilder::encodeJpeg(opaque, 95, true)) },
            opaqueColours, 6 },
        { "DefineBitsJPEG2 led by an EOI-SOI pair", { BitmapBuilder::defineBitsJpeg2(1, concat({ eoiSoi, jpeg })) },
            opaqueColours, 6 },
        { "DefineBitsJPEG2 as tables stream then image stream",
            { BitmapBuilder::defineBitsJpeg2(1, concat({ split.tables, split.image })) }, opaqueColours, 6 },
        { "DefineBitsJPEG3 with an alpha plane", { BitmapBuilder::defineBitsJpeg3(1, jpeg, alpha) }, jpegWithAlpha, 6 },
        { "DefineBitsJPEG3 without alpha data", { BitmapBuilder::defineBitsJpeg3(1, jpeg, {}) }, opaqueColours, 6 },
        { "PNG in DefineBitsJPEG2", { BitmapBuilder::defineBitsJpeg2(1, swfbuilder::encodePng(translucent)) },
            translucentColours, 1 },
        { "PNG in DefineBitsJPEG3 ignores the alpha plane",
            { BitmapBuilder::defineBitsJpeg3(1, swfbuilder::encodePng(opaque), alpha) }, opaqueColours, 0 },
        { "GIF in DefineBitsJPEG2", { BitmapBuilder::defineBitsJpeg2(1, swfbuilder::encodeGif(Picture::quarters(16, 16, red, green, blue, clear))) },
            { red, green, blue, clear }, 0 },
        { "Lossless format 3", { BitmapBuilder::defineBitsLossless(1, opaque, LosslessFormat::ColorMapped, false) },
            opaqueColours, 0 },
        { "Lossless2 format 3", { BitmapBuilder::defineBitsLossless(1, translucent, LosslessFormat::ColorMapped, true) },
            translucentColours, 2 },
        { "Lossless format 4", { BitmapBuilder::defineBitsLossless(1, opaque, LosslessFormat::Pix15, false) },
            pix15Colours, 0 },
        { "Lossless format 5", { BitmapBuilder::defineBitsLossless(1, opaque, LosslessFormat::Pix32, false) },
            opaqueColours, 0 },
        { "Lossless2 format 5", { BitmapBuilder::defineBitsLossless(1, translucent, LosslessFormat::Pix32, true) },
            translucentColours, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Movie movie = readWithShapeAfter(c.tags);
        EXPECT_TRUE(movie.tagErrors.empty()) << (movie.tagErrors.empty() ? "" : movie.tagErrors.front());
        const auto bitmap = bitmapOf(movie, 1);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->id, 1);
        ASSERT_EQ(bitmap->image.width, 16u);
        ASSERT_EQ(bitmap->image.height, 16u);
        ASSERT_EQ(bitmap->image.pixels.size(), 256u);
        const uint32_t points[4][2] = { { 3, 3 }, { 12, 3 }, { 3, 12 }, { 12, 12 } };
        for (size_t q = 0; q < 4; ++q)
            EXPECT_TRUE(near(pixelAt(*bitmap, points[q][0], points[q][1]), c.quarters[q], c.tolerance)) << "quarter " << q;
    }
}

TEST(BitmapTags, LosslessRowsArePaddedToWholeWords)
{
    // Widths 1 to 5 put every amount of padding after each row.
    for (int width = 1; width <= 5; ++width) {
        for (auto format : { LosslessFormat::ColorMapped, LosslessFormat::Pix15, LosslessFormat::Pix32 }) {
            SCOPED_TRACE("width " + std::to_string(width) + ", format " + std::to_string(int(format)));
            Picture picture = Picture::filled(width, 3, red);
            picture.at(width - 1, 1) = blue;
            picture.at(0, 2) = green;
            const Movie movie = readWithShapeAfter({ BitmapBuilder::defineBitsLossless(1, picture, format, false) });
            const auto bitmap = bitmapOf(movie, 1);
            ASSERT_TRUE(bitmap);
            EXPECT_TRUE(near(pixelAt(*bitmap, uint32_t(width - 1), 1), blue, 0));
            EXPECT_TRUE(near(pixelAt(*bitmap, 0, 2), green, 0));
            EXPECT_TRUE(near(pixelAt(*bitmap, uint32_t(width - 1), 2), width > 1 ? red : green, 0));
        }
    }
}

TEST(BitmapTags, FirstDefinitionOfAnIdWins)
{
    const Movie movie = readWithShapeAfter({
        BitmapBuilder::defineBitsLossless(1, Picture::filled(2, 2, red), LosslessFormat::Pix32, false),
        BitmapBuilder::defineBitsLossless(1, Picture::filled(4, 4, blue), LosslessFormat::Pix32, false),
    });
    const auto bitmap = bitmapOf(movie, 1);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->image.width, 2u);
    EXPECT_TRUE(near(pixelAt(*bitmap, 0, 0), red, 0));
}

namespace {

// PNG chunks end with a CRC of their type and data: a patched IHDR must
// carry a fresh one to reach the size check.
std::vector<uint8_t> pngWithSize(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = swfbuilder::encodePng(Picture::filled(4, 4, red));
    auto put32 = [&png](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
    };
    put32(16, width); // IHDR data starts after signature (8), length (4) and type (4)
    put32(20, height);
    put32(29, uint32_t(crc32(0, png.data() + 12, 17)));
    return png;
}

// A JPEG whose frame header says another size.
std::vector<uint8_t> jpegWithSize(uint16_t width, uint16_t height)
{
    std::vector<uint8_t> jpeg = swfbuilder::encodeJpeg(Picture::filled(16, 16, red));
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) { // SOF0: length, precision, height, width
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            break;
        }
    }
    return jpeg;
}

} // namespace

TEST(BitmapTags, DamagedBitmapsAreDroppedAndReadingGoesOn)
{
    const Picture picture = opaqueQuarters();
    const auto jpeg = swfbuilder::encodeJpeg(picture);
    const auto png = swfbuilder::encodePng(picture);
    // A picture of noise, so that most of its file is the scan.
    Picture noise = Picture::filled(64, 64, red);
    for (size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = { uint8_t(i * 73), uint8_t(i * 151 >> 3), uint8_t(i * 29), 255 };
    const auto noisyJpeg = swfbuilder::encodeJpeg(noise);
    const auto gif = swfbuilder::encodeGif(picture);
    const auto pixels32 = std::vector<uint8_t>(16 * 16 * 4, 0x80);
    const auto deflated = swfbuilder::deflateBytes(pixels32);
    auto cut = [](const std::vector<uint8_t>& data, size_t keep) {
        return std::vector<uint8_t>(data.begin(), data.begin() + long(std::min(keep, data.size())));
    };
    auto garbageAfter = [](const std::vector<uint8_t>& data, size_t keep) {
        std::vector<uint8_t> out(data.begin(), data.begin() + long(keep));
        for (int i = 0; i < 200; ++i)
            out.push_back(uint8_t(i * 37 + 11));
        return out;
    };
    auto withScans = [](std::vector<uint8_t> data, int scans) {
        for (int i = 0; i < scans; ++i)
            data.insert(data.end(), { 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00 });
        return data;
    };
    // Two colour-table entries and two index rows of a 4 x 2 bitmap, under a
    // colour table said to hold 256 entries.
    const std::vector<uint8_t> smallTable { 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1 };

    struct Case {
        const char* name;
        std::vector<BitmapTag> tags;
        const char* error; // found in the note in tagErrors
    };
    const std::vector<Case> cases = {
        { "JPEG cut in its scan", { BitmapBuilder::defineBitsJpeg2(1, cut(noisyJpeg, noisyJpeg.size() / 2)) }, "DefineBitsJpeg2: JPEG data" },
        { "JPEG cut in its header", { BitmapBuilder::defineBitsJpeg2(1, cut(jpeg, 30)) }, "DefineBitsJpeg2: JPEG data" },
        { "JPEG with 300 scans", { BitmapBuilder::defineBitsJpeg2(1, withScans(jpeg, 300)) }, "more than 256 scans" },
        { "JPEG without a scan", { BitmapBuilder::defineBitsJpeg2(1, swfbuilder::splitJpeg(jpeg).tables) }, "no image scan" },
        { "DefineBits without its tables", { BitmapBuilder::defineBits(1, swfbuilder::splitJpeg(jpeg).image) }, "DefineBits: JPEG data" },
        { "JPEG of 60000 x 60000", { BitmapBuilder::defineBitsJpeg2(1, jpegWithSize(60000, 60000)) }, "too large" },
        { "JPEG of 8000 x 2000 from a few bytes", { BitmapBuilder::defineBitsJpeg2(1, jpegWithSize(8000, 2000)) }, "too short" },
        { "JPEG3 alpha offset past the tag", { { 35, { 1, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xD8 } } }, "image data past end of tag" },
        { "JPEG3 alpha plane cut short", { BitmapBuilder::defineBitsJpeg3(1, jpeg, std::vector<uint8_t>(4, 255)) }, "alpha data: zlib data ends" },
        { "PNG garbage after the signature", { BitmapBuilder::defineBitsJpeg2(1, garbageAfter(png, 8)) }, "PNG data" },
        { "PNG cut in its pixels", { BitmapBuilder::defineBitsJpeg2(1, cut(png, png.size() - 20)) }, "PNG data" },
        { "PNG of 9000 x 9000", { BitmapBuilder::defineBitsJpeg2(1, pngWithSize(9000, 9000)) }, "too large" },
        { "GIF garbage after the signature", { BitmapBuilder::defineBitsJpeg2(1, garbageAfter(gif, 6)) }, "GIF data" },
        { "GIF cut in its pixels", { BitmapBuilder::defineBitsJpeg2(1, cut(gif, gif.size() - 8)) }, "GIF data" },
        { "lossless zlib data cut short", { BitmapBuilder::rawLossless(1, 5, 16, 16, 0, cut(deflated, deflated.size() / 2), false) }, "bitmap data: zlib data ends" },
        { "lossless zlib data damaged", { BitmapBuilder::rawLossless(1, 5, 16, 16, 0, garbageAfter(deflated, 2), false) }, "bitmap data: zlib data" },
        { "colour table longer than the data", { BitmapBuilder::rawLossless(1, 3, 4, 2, 255, swfbuilder::deflateBytes(smallTable), false) }, "zlib data ends" },
        { "lossless of 65535 x 65535", { BitmapBuilder::rawLossless(1, 5, 65535, 65535, 0, deflated, false) }, "too large" },
        { "lossless of 8191 x 2048 from a few bytes", { BitmapBuilder::rawLossless(1, 5, 8191, 2048, 0, deflated, false) }, "too short" },
        { "lossless of 0 x 16", { BitmapBuilder::rawLossless(1, 5, 0, 16, 0, deflated, false) }, "empty image" },
        { "lossless format 7", { BitmapBuilder::rawLossless(1, 7, 16, 16, 0, deflated, false) }, "unknown bitmap format 7" },
        { "format 4 in Lossless2", { BitmapBuilder::rawLossless(1, 4, 16, 16, 0, deflated, true) }, "format 4" },
        { "lossless header cut off", { { 20, { 1, 0, 5, 16 } } }, "bitmap width past end of tag" },
        { "empty tag", { { 21, {} } }, "character id past end of tag" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Movie movie = readWithShapeAfter(c.tags);
        EXPECT_FALSE(bitmapOf(movie, 1));
        EXPECT_TRUE(shapeOf(movie, 2));
        ASSERT_EQ(movie.tagErrors.size(), 1u);
        EXPECT_NE(movie.tagErrors.front().find(c.error), std::string::npos) << movie.tagErrors.front();
    }
}
