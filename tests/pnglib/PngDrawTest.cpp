// Drawing: source-over blending of premultiplied pixels with exact rounding,
// and clipping to the surface wherever the picture is placed.
#include "PngComponent.h"
#include "PngFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace pngtest;

namespace {

using Bgra = std::array<uint8_t, 4>;

class PngDrawTest : public ::testing::Test {
protected:
    // Stops each test at SetUp when the library or any entry point failed to load, before any
    // image is made.
    void SetUp() override { ASSERT_TRUE(pngLibrary().complete()); }

    // Writes the bytes to picture.png in the test's temporary folder and expects PngLoad to return
    // 1; a failed ASSERT only leaves this helper, so the caller goes on with whatever was loaded.
    void load(PngImagePtr& image, const QByteArray& file)
    {
        const QString path = m_folder.filePath("picture.png");
        ASSERT_TRUE(writeFile(path, file));
        ASSERT_EQ(image->PngLoad(path.toUtf8().constData()), 1);
    }

    QTemporaryDir m_folder;
};

TEST_F(PngDrawTest, TranslucentPixelsBlendOverThePremultipliedSurface)
{
    struct Case {
        const char* name;
        std::array<uint8_t, 4> sourceRgba; // straight, as in the file
        Bgra destination;
        Bgra expected;
    };
    // The source is straight RGBA, the surface and expectations premultiplied BGRA: half red over
    // white premultiplies red to 128, keeps 255 * 127 / 255 = 127 of white in blue and green, and
    // gives red and alpha 128 + 127 = 255, hence { 127, 127, 255, 255 }.
    const Case cases[] = {
        { "opaque source replaces", { 10, 20, 30, 255 }, { 200, 100, 50, 255 }, { 30, 20, 10, 255 } },
        { "transparent source leaves opaque", { 10, 20, 30, 0 }, { 200, 100, 50, 255 }, { 200, 100, 50, 255 } },
        { "transparent source leaves translucent", { 10, 20, 30, 0 }, { 5, 6, 7, 8 }, { 5, 6, 7, 8 } },
        { "half red over white", { 255, 0, 0, 128 }, { 255, 255, 255, 255 }, { 127, 127, 255, 255 } },
        // 255 * 254 / 255 is exactly 254: dividing by 256 instead loses one.
        { "faint white keeps white white", { 255, 255, 255, 1 }, { 255, 255, 255, 255 }, { 255, 255, 255, 255 } },
        // 100 * 155 / 255 = 60.78 rounds up.
        { "rounds to nearest", { 0, 0, 0, 100 }, { 100, 100, 100, 100 }, { 61, 61, 61, 161 } },
        { "translucent over translucent", { 0, 255, 0, 51 }, { 0, 0, 200, 200 }, { 0, 51, 160, 211 } },
        // 5 * 128 / 255 = 2.51, 3 * 128 / 255 = 1.51, 1 * 128 / 255 = 0.50.
        { "source premultiplied with rounding", { 1, 3, 5, 128 }, { 0, 0, 0, 0 }, { 3, 2, 1, 128 } },
        { "every channel rounded", { 200, 100, 50, 77 }, { 40, 80, 120, 160 }, { 43, 86, 144, 189 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image and 1 x 1 surface per case, so no case sees an earlier draw.
        PngImagePtr image;
        load(image, onePixelPng(c.sourceRgba[0], c.sourceRgba[1], c.sourceRgba[2], c.sourceRgba[3]));
        Surface surface(1, 1, c.destination);
        int32_t x = 0;
        int32_t y = 0;
        image->PngDraw(surface.context(), x, y);
        EXPECT_EQ(surface.pixelAt(0, 0), c.expected);
    }
}

TEST_F(PngDrawTest, PicturesAreClippedToTheSurface)
{
    // A 4 x 3 picture of distinct opaque pixels onto a 6 x 5 surface whose
    // rows carry 8 bytes of padding that must stay untouched.
    constexpr int pictureWidth = 4;
    constexpr int pictureHeight = 3;
    PngPicture picture;
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    // Channels stay within 0 to 255, red running 10 to 230, green 250 down to 140 and blue 0 to
    // 11, so each pixel differs and a misplaced one shows.
    for (int i = 0; i < pictureWidth * pictureHeight; ++i)
        picture.samples.insert(picture.samples.end(), { uint16_t(10 + i * 20), uint16_t(250 - i * 10), uint16_t(i), 255 });
    // Gives the expected BGRA of a picture pixel, swapping red and blue and fixing alpha at 255.
    const auto pictureAt = [&picture](int px, int py) {
        const uint16_t* rgba = picture.samples.data() + (py * pictureWidth + px) * 4;
        return Bgra { uint8_t(rgba[2]), uint8_t(rgba[1]), uint8_t(rgba[0]), 255 };
    };
    const Bgra marker { 1, 2, 3, 4 };
    constexpr uint8_t paddingByte = 0xee;

    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        int32_t x;
        int32_t y;
        int drawnPixels;
    };
    // drawnPixels counts the overlap: at (-2, -1) picture columns 2 to 3 and rows 1 to 2 land on
    // the surface, 2 x 2 = 4; the extreme coordinates must draw nothing at all.
    const Case cases[] = {
        { "inside", 1, 1, 12 },
        { "over the top-left corner", -2, -1, 4 },
        { "over the bottom-right corner", 4, 3, 4 },
        { "over the left edge", -1, 2, 9 },
        { "over the right edge", 3, 0, 9 },
        { "over the top edge", 0, -2, 4 },
        { "over the bottom edge", 2, 4, 4 },
        { "one pixel at the top-left", -3, -2, 1 },
        { "one pixel at the bottom-right", 5, 4, 1 },
        { "just left of it", -4, 0, 0 },
        { "just right of it", 6, 0, 0 },
        { "just above it", 0, -3, 0 },
        { "just below it", 0, 5, 0 },
        { "at the smallest coordinates", least, least, 0 },
        { "at the largest coordinates", most, most, 0 },
        { "smallest x, largest y", least, most, 0 },
        { "largest x, inside y", most, 0, 0 },
        { "inside x, smallest y", 0, least, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngImagePtr image;
        load(image, encodePng(picture));
        Surface surface(6, 5, marker, 8, paddingByte);
        int32_t x = c.x;
        int32_t y = c.y;
        image->PngDraw(surface.context(), x, y);

        int drawn = 0;
        for (int sy = 0; sy < 5; ++sy) {
            for (int sx = 0; sx < 6; ++sx) {
                // Worked in 64 bits because sx minus the smallest int32_t would overflow 32.
                const int64_t px = int64_t(sx) - c.x;
                const int64_t py = int64_t(sy) - c.y;
                const bool covered = px >= 0 && px < pictureWidth && py >= 0 && py < pictureHeight;
                const Bgra expected = covered ? pictureAt(int(px), int(py)) : marker;
                drawn += covered;
                EXPECT_EQ(surface.pixelAt(sx, sy), expected) << "at (" << sx << ", " << sy << ")";
            }
            // pixel(6, sy) addresses just past the row's six pixels, where the eight padding bytes
            // begin.
            for (int pad = 0; pad < 8; ++pad)
                EXPECT_EQ(surface.pixel(6, sy)[pad], paddingByte) << "padding of row " << sy;
        }
        EXPECT_EQ(drawn, c.drawnPixels);
    }
}

TEST_F(PngDrawTest, NothingIsDrawnWithoutAPictureOrAUsableSurface)
{
    PngImagePtr empty;
    PngImagePtr loaded;
    load(loaded, onePixelPng(9, 9, 9, 255));

    struct Case {
        const char* name;
        PngImagePtr* image;
        int width;
        int height;
        int strideShortBy;
    };
    // Each case keeps a 4 x 4 buffer and breaks one thing: no loaded picture, a zero width, or a
    // stride four bytes short.
    const Case cases[] = {
        { "no picture", &empty, 4, 4, 0 },
        { "zero-width surface", &loaded, 0, 4, 0 },
        { "stride shorter than a row", &loaded, 4, 4, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(4, 4, { 7, 7, 7, 7 });
        const std::vector<uint8_t> before = surface.bytes();
        // The context is a copy, so its width, height and stride change while the buffer being
        // compared stays the same.
        platform::DeviceContext context = surface.context();
        context.width = c.width;
        context.height = c.height;
        context.stride -= c.strideShortBy;
        int32_t x = 0;
        int32_t y = 0;
        (*c.image)->PngDraw(context, x, y);
        EXPECT_EQ(surface.bytes(), before);
    }

    // A surface without memory: any write would crash the test.
    platform::DeviceContext noBits { nullptr, 10, 10, 40 };
    int32_t x = 0;
    int32_t y = 0;
    // Nothing is checked afterwards; the test passes if the draw returns without writing through
    // the missing memory.
    loaded->PngDraw(noBits, x, y);
}

} // namespace
