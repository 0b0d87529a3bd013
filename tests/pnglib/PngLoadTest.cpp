// Loading: every colour type and bit depth decodes to the pixels Qt's own PNG
// reader sees, premultiplied; files that are missing, not PNGs, damaged or too
// large leave no picture.
#include "PngComponent.h"
#include "PngFixtures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <png.h>
#include <dlfcn.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

using namespace pngtest;

namespace {

// Odd sizes: at depths below 8 each row ends in a part-filled byte (13 one-bit samples need 2
// bytes), and the Adam7 passes get uneven pixel counts.
constexpr int pictureWidth = 13;
constexpr int pictureHeight = 11;

uint32_t mix(int x, int y, int channel)
{
    // A deterministic hash of position and channel, so the file and its Qt reference always carry
    // the same samples. Using channel + 1 keeps channel 0 from dropping its term.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(channel + 1) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// A pattern that touches every sample value range; alpha channels also get
// fully transparent and fully opaque pixels.
PngPicture patternPicture(int colorType, int bitDepth, bool interlaced)
{
    PngPicture picture;
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    picture.colorType = colorType;
    picture.bitDepth = bitDepth;
    picture.interlaced = interlaced;
    const int channels = channelsOf(colorType);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    // 65535 at 16 bits, 1 at 1 bit.
    const uint32_t maxSample = (1u << bitDepth) - 1;
    // Palette sizes are 200 entries at depth 8, 11 at depth 4, and otherwise 2 or 4. Taking
    // indices modulo this keeps every index inside the palette.
    const uint32_t paletteSize = bitDepth == 8 ? 200 : bitDepth == 4 ? 11 : 1u << bitDepth;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (int channel = 0; channel < channels; ++channel) {
                uint32_t value = mix(x, y, channel) % (maxSample + 1);
                // Palette samples are indices, so the depth-based value is replaced.
                if (colorType == PNG_COLOR_TYPE_PALETTE)
                    value = mix(x, y, channel) % paletteSize;
                // Alpha is forced along diagonals: (x + y) % 4 == 0 gives 0, == 1 gives the
                // maximum, and the rest keep the hashed value.
                if (hasAlpha && channel == channels - 1 && (x + y) % 4 < 2)
                    value = (x + y) % 4 == 0 ? 0 : maxSample;
                picture.samples.push_back(uint16_t(value));
            }
        }
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // Each colour byte is the low eight bits of the hash for channel 7, so palette colours
        // differ from the pixel channels.
        for (uint32_t entry = 0; entry < paletteSize; ++entry)
            picture.palette.push_back({ uint8_t(mix(int(entry), 0, 7)), uint8_t(mix(int(entry), 1, 7)),
                                     uint8_t(mix(int(entry), 2, 7)) });
    }
    return picture;
}

// tRNS: alpha for the first palette entries (the rest stay opaque), or the
// gray value or colour of one pixel of the picture.
void addTransparency(PngPicture& picture)
{
    if (picture.colorType == PNG_COLOR_TYPE_PALETTE) {
        const std::vector<uint8_t> alpha { 0, 128, 255, 37, 200 };
        // Only as many entries as the palette has: a 1-bit palette has 2 entries and gets alpha 0
        // and 128.
        picture.paletteAlpha.assign(alpha.begin(), alpha.begin() + std::min(alpha.size(), picture.palette.size()));
        return;
    }
    const int channels = channelsOf(picture.colorType);
    // This is the first sample of pixel (3, 2). For 13-pixel RGB it is (2 * 13 + 3) * 3 = 87. That
    // pixel's samples become the key, so at least that pixel turns transparent.
    const size_t first = (size_t(2) * picture.width + 3) * channels;
    picture.transparent.assign(picture.samples.begin() + first, picture.samples.begin() + first + channels);
}

// The same picture with the transparent colour of tRNS turned into an alpha
// channel (RGB only): Qt 6.4 reads 16-bit RGB with tRNS with wrong alpha
// values, but reads this one right.
PngPicture withAlphaChannel(const PngPicture& picture)
{
    PngPicture result = picture;
    result.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    result.transparent.clear();
    result.samples.clear();
    // Full-scale alpha for the depth, such as 65535 at 16 bits.
    const uint16_t opaque = uint16_t((1u << picture.bitDepth) - 1);
    // Walks the samples three at a time, so the input must be RGB with a three-sample key.
    for (size_t i = 0; i + 3 <= picture.samples.size(); i += 3) {
        const std::vector<uint16_t> rgb(picture.samples.begin() + i, picture.samples.begin() + i + 3);
        result.samples.insert(result.samples.end(), rgb.begin(), rgb.end());
        // Pixels equal to the key get alpha 0, as the tRNS chunk gives them.
        result.samples.push_back(rgb == picture.transparent ? 0 : opaque);
    }
    return result;
}

// The picture as drawn onto a fully transparent surface of its own size:
// source-over onto zeros gives the premultiplied picture itself.
Surface drawnPicture(PngImagePtr& image)
{
    Surface surface(image->PngWidth(), image->PngHeight(), { 0, 0, 0, 0 });
    int32_t x = 0;
    int32_t y = 0;
    // Drawn at the origin, so surface pixel (x, y) is picture pixel (x, y).
    image->PngDraw(surface.context(), x, y);
    return surface;
}

class PngLoadTest : public ::testing::Test {
protected:
    // Every test calls into the loaded library. On failure the message names its path and the
    // dynamic loader's last error.
    void SetUp() override { ASSERT_TRUE(pngLibrary().complete()) << PNGLIB_PATH << ": " << dlerror(); }

    QString place(const QString& name, const QByteArray& contents)
    {
        const QString path = m_folder.filePath(name);
        // A failed write is recorded, but the path is still returned, so the load that follows
        // fails visibly too.
        EXPECT_TRUE(writeFile(path, contents)) << path.toStdString();
        return path;
    }

    // Each test gets a new folder, removed with the fixture.
    QTemporaryDir m_folder;
};

TEST_F(PngLoadTest, EveryColourTypeAndBitDepthDecodesAsQtReadsIt)
{
    struct Case {
        const char* name;
        int colorType;
        int bitDepth;
        bool interlaced;
        bool transparency;
        // Set only for RGB 16 with tRNS; its Qt reference comes from withAlphaChannel instead.
        bool referenceWithAlphaChannel = false;
    };
    const Case cases[] = {
        { "gray 1", PNG_COLOR_TYPE_GRAY, 1, false, false },
        { "gray 2", PNG_COLOR_TYPE_GRAY, 2, false, false },
        { "gray 4", PNG_COLOR_TYPE_GRAY, 4, false, false },
        { "gray 8", PNG_COLOR_TYPE_GRAY, 8, false, false },
        { "gray 16", PNG_COLOR_TYPE_GRAY, 16, false, false },
        { "gray 2 with tRNS", PNG_COLOR_TYPE_GRAY, 2, false, true },
        { "gray 8 with tRNS", PNG_COLOR_TYPE_GRAY, 8, false, true },
        { "gray 16 with tRNS", PNG_COLOR_TYPE_GRAY, 16, false, true },
        { "gray+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false },
        { "gray+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false },
        { "palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, false },
        { "palette 2 with tRNS", PNG_COLOR_TYPE_PALETTE, 2, false, true },
        { "palette 4 with tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true },
        { "palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false },
        { "palette 8 with tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, true },
        { "RGB 8", PNG_COLOR_TYPE_RGB, 8, false, false },
        { "RGB 16", PNG_COLOR_TYPE_RGB, 16, false, false },
        { "RGB 8 with tRNS", PNG_COLOR_TYPE_RGB, 8, false, true },
        { "RGB 16 with tRNS", PNG_COLOR_TYPE_RGB, 16, false, true, true },
        { "RGBA 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false },
        { "RGBA 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false },
        { "interlaced gray 1", PNG_COLOR_TYPE_GRAY, 1, true, false },
        { "interlaced gray+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false },
        { "interlaced palette 4 with tRNS", PNG_COLOR_TYPE_PALETTE, 4, true, true },
        { "interlaced RGB 8", PNG_COLOR_TYPE_RGB, 8, true, false },
        { "interlaced RGBA 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false },
        { "interlaced RGBA 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture = patternPicture(c.colorType, c.bitDepth, c.interlaced);
        if (c.transparency)
            addTransparency(picture);
        const QByteArray file = encodePng(picture);
        // The component always loads the original file; only Qt's reference may come from the
        // alpha-channel equivalent.
        const QByteArray referenceFile = c.referenceWithAlphaChannel ? encodePng(withAlphaChannel(picture)) : file;
        const QImage reference
            = QImage::fromData(referenceFile, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(reference.isNull());

        PngImagePtr image;
        ASSERT_TRUE(image);
        // PngLoad returns 1 on success. The same file name is overwritten for each case.
        ASSERT_EQ(image->PngLoad(place("picture.png", file).toUtf8().constData()), 1);
        ASSERT_EQ(image->PngWidth(), pictureWidth);
        ASSERT_EQ(image->PngHeight(), pictureHeight);
        const Surface surface = drawnPicture(image);

        int mismatches = 0;
        for (int y = 0; y < pictureHeight; ++y) {
            for (int x = 0; x < pictureWidth; ++x) {
                const QRgb expected = reference.pixel(x, y);
                // The QRgb is reordered to the surface's byte order: blue, green, red, alpha.
                const std::array<uint8_t, 4> want { uint8_t(qBlue(expected)), uint8_t(qGreen(expected)),
                                                    uint8_t(qRed(expected)), uint8_t(qAlpha(expected)) };
                // Every mismatch is counted, but only the first three are described.
                if (surface.pixelAt(x, y) != want && mismatches++ < 3) {
                    const auto got = surface.pixelAt(x, y);
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): BGRA " << int(got[0]) << " " << int(got[1])
                                  << " " << int(got[2]) << " " << int(got[3]) << ", expected " << int(want[0])
                                  << " " << int(want[1]) << " " << int(want[2]) << " " << int(want[3]);
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(PngLoadTest, SamplesKeepTheirValuesWhateverTheFileGamma)
{
    PngPicture picture;
    picture.width = 2;
    picture.colorType = PNG_COLOR_TYPE_RGB;
    // Two pixels: (200, 100, 50) and (10, 128, 250).
    picture.samples = { 200, 100, 50, 10, 128, 250 };
    // A gAMA of 1.0 is written; the samples must still come back unchanged.
    picture.fileGamma = 1.0;
    PngImagePtr image;
    ASSERT_EQ(image->PngLoad(place("linear.png", encodePng(picture)).toUtf8().constData()), 1);
    const Surface surface = drawnPicture(image);
    // The RGB samples 200, 100, 50 with no alpha read back as BGRA 50, 100, 200, 255.
    EXPECT_EQ(surface.pixelAt(0, 0), (std::array<uint8_t, 4> { 50, 100, 200, 255 }));
    EXPECT_EQ(surface.pixelAt(1, 0), (std::array<uint8_t, 4> { 250, 128, 10, 255 }));
}

// A complete, valid 8-bit RGBA file of any size whose pixels are all
// transparent black, written by hand so that no writer refuses the size.
QByteArray blankPng(uint32_t width, uint32_t height)
{
    // Zero sides are allowed here, which builds files with no IDAT chunk at all.
    QByteArray file = pngSignature() + ihdrChunk(width, height);
    if (width && height) {
        // Each row: filter type 0, then four zero bytes per pixel.
        const std::vector<Bytef> raw(size_t(height) * (size_t(width) * 4 + 1), 0);
        // A 2 x 3 picture has 3 * (2 * 4 + 1) = 27 raw bytes. compressBound gives the worst-case
        // compressed size, so compress2 has room, and zero rows shrink to a few bytes even for
        // very long sides.
        std::vector<Bytef> packed(compressBound(uLong(raw.size())));
        uLongf packedSize = uLongf(packed.size());
        // On failure an empty array comes back, which holds no PNG at all.
        if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
            return QByteArray();
        file += pngChunk("IDAT", QByteArray(reinterpret_cast<const char*>(packed.data()), qsizetype(packedSize)));
    }
    return file + pngChunk("IEND", QByteArray());
}

TEST_F(PngLoadTest, SidesUpToTheLimitLoad)
{
    // MaxSide is the largest side that must load, tried both as a single row and as a single
    // column.
    const int32_t side = pnglib::IPngImage::MaxSide;
    for (const auto& [width, height] : { std::pair { side, 1 }, std::pair { 1, side } }) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        PngImagePtr image;
        ASSERT_EQ(image->PngLoad(place("large.png", blankPng(uint32_t(width), uint32_t(height))).toUtf8().constData()),
                  1);
        EXPECT_EQ(image->PngWidth(), width);
        EXPECT_EQ(image->PngHeight(), height);
    }
}

TEST_F(PngLoadTest, BadFilesLeaveNoPictureEvenAfterAGoodOne)
{
    // The good file is loaded before every case, so each bad load must also clear a picture
    // already held.
    const QByteArray good = encodePng(patternPicture(PNG_COLOR_TYPE_RGB_ALPHA, 8, false));
    const QString goodPath = place("good.png", good);
    QByteArray damaged = good;
    // A byte inside the first IDAT's data: its CRC no longer matches.
    damaged[good.indexOf("IDAT") + 4 + 10] ^= 0x55;

    enum class Kind { File, Missing, Folder, NoPath };
    struct Case {
        const char* name;
        Kind kind;
        QByteArray contents;
    };
    // chopped(12) drops exactly the 12-byte empty IEND chunk. blankPng(0, 10) and blankPng(10, 0)
    // carry no IDAT. The 16384 x 16384 header comes with 40 bytes that cannot hold its rows.
    const Case cases[] = {
        { "missing file", Kind::Missing, {} },
        { "folder", Kind::Folder, {} },
        { "no path", Kind::NoPath, {} },
        { "empty file", Kind::File, {} },
        { "text file", Kind::File, "This is a note, not a picture.\n" },
        { "only the signature", Kind::File, pngSignature() },
        { "cut in the middle", Kind::File, good.left(good.size() / 2) },
        { "cut before IEND", Kind::File, good.chopped(12) },
        { "damaged image data", Kind::File, damaged },
        { "20000 x 10", Kind::File, blankPng(20000, 10) },
        { "10 x 20000", Kind::File, blankPng(10, 20000) },
        { "one column past the limit", Kind::File, blankPng(pnglib::IPngImage::MaxSide + 1, 1) },
        { "one row past the limit", Kind::File, blankPng(1, pnglib::IPngImage::MaxSide + 1) },
        { "zero width", Kind::File, blankPng(0, 10) },
        { "zero height", Kind::File, blankPng(10, 0) },
        { "a huge size with a few bytes of data",
          Kind::File,
          pngSignature() + ihdrChunk(16384, 16384) + pngChunk("IDAT", QByteArray(40, 'x')) + pngChunk("IEND", {}) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngImagePtr image;
        // Because a good picture is loaded first, widths of 0 afterwards show that the bad load
        // cleared it.
        ASSERT_EQ(image->PngLoad(goodPath.toUtf8().constData()), 1);

        QByteArray path;
        switch (c.kind) {
        case Kind::File:
            path = place("bad.png", c.contents).toUtf8();
            break;
        case Kind::Missing:
            path = m_folder.filePath("nowhere.png").toUtf8();
            break;
        case Kind::Folder:
            path = m_folder.path().toUtf8();
            break;
        // path stays empty; a null pointer is passed below instead.
        case Kind::NoPath:
            break;
        }
        EXPECT_EQ(image->PngLoad(c.kind == Kind::NoPath ? nullptr : path.constData()), 0);
        EXPECT_EQ(image->PngWidth(), 0);
        EXPECT_EQ(image->PngHeight(), 0);

        // A filled surface that must stay unchanged byte for byte, so nothing may be drawn.
        Surface surface(20, 20, { 10, 20, 30, 40 });
        const std::vector<uint8_t> before = surface.bytes();
        int32_t x = 0;
        int32_t y = 0;
        image->PngDraw(surface.context(), x, y);
        EXPECT_EQ(surface.bytes(), before);
    }
}

TEST_F(PngLoadTest, ALoadReplacesThePicture)
{
    PngImagePtr image;
    ASSERT_EQ(image->PngLoad(place("first.png", encodePng(patternPicture(PNG_COLOR_TYPE_RGB, 8, false)))
                                 .toUtf8()
                                 .constData()),
              1);
    ASSERT_EQ(image->PngLoad(place("second.png", onePixelPng(255, 0, 0, 255)).toUtf8().constData()), 1);
    EXPECT_EQ(image->PngWidth(), 1);
    EXPECT_EQ(image->PngHeight(), 1);
    // One pixel wider than the new picture, so any trace of the old picture's second column would
    // show at pixel (1, 0).
    Surface surface(2, 1, { 0, 0, 0, 0 });
    int32_t x = 0;
    int32_t y = 0;
    image->PngDraw(surface.context(), x, y);
    // Opaque red, RGBA (255, 0, 0, 255), reads back as BGRA 0, 0, 255, 255.
    EXPECT_EQ(surface.pixelAt(0, 0), (std::array<uint8_t, 4> { 0, 0, 255, 255 }));
    EXPECT_EQ(surface.pixelAt(1, 0), (std::array<uint8_t, 4> { 0, 0, 0, 0 }));
}

TEST_F(PngLoadTest, ObjectsHoldTheirOwnPictures)
{
    PngImagePtr first;
    PngImagePtr second;
    ASSERT_EQ(first->PngLoad(place("one.png", onePixelPng(1, 2, 3, 255)).toUtf8().constData()), 1);
    // Loading into first leaves second empty, and second's failed load leaves first at width 1.
    EXPECT_EQ(second->PngWidth(), 0);
    EXPECT_EQ(second->PngLoad(m_folder.filePath("nowhere.png").toUtf8().constData()), 0);
    EXPECT_EQ(first->PngWidth(), 1);
}

} // namespace
