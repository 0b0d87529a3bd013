// Bitmap fills: movies' bitmaps decoded by the reader and drawn through
// shapes' fills, checked at sample points.
#include "RenderTestScenes.h"

#include "swf/format/MovieReader.h"
#include "swf/render/MovieBitmaps.h"
#include "swf/render/ShapeCache.h"
#include "tools/swfbuilder/SwfBuilder.h"

using namespace rendertest;
using swfbuilder::BitmapBuilder;
using swfbuilder::BitmapTag;
using swfbuilder::LosslessFormat;
using swfbuilder::Picture;

namespace {

swf::Movie readMovie(const std::vector<BitmapTag>& tags, uint8_t version = 8)
{
    swfbuilder::MovieBuilder builder;
    builder.version(version);
    for (const BitmapTag& tag : tags)
        builder.defineBitmap(tag);
    auto movie = swf::readMovie(builder.build());
    EXPECT_TRUE(movie.ok());
    return movie.ok() ? std::move(*movie) : swf::Movie {};
}

// Bitmap pixels `pixelSize` screen pixels wide, the bitmap's corner at (x, y).
swf::Matrix scaled(double pixelSize, double x = 0, double y = 0)
{
    return { pixelSize * 20, 0, 0, pixelSize * 20, x * 20, y * 20 };
}

QImage renderWith(const swf::Movie& movie, const swf::DisplayList& list, swf::Quality quality,
    QSize size = { 100, 100 })
{
    swf::MovieBitmaps bitmaps(movie);
    swf::ShapeCache shapes(&bitmaps);
    auto scene = sceneOf(list);
    scene.quality = quality;
    scene.shapes = &shapes;
    return render(scene, size);
}

QImage renderFill(const swf::Movie& movie, const swf::FillStyle& fill, swf::Quality quality = swf::Quality::Low,
    const swf::ColorTransform& color = {})
{
    swf::DisplayList list;
    placeShape(list, 1, filledRectangle(0, 0, 100, 100, fill)).colorTransform = color;
    return renderWith(movie, list, quality);
}

const swf::Rgba halfWhite { 255, 255, 255, 128 }, clear { 0, 0, 0, 0 };

// Blended over the white stage.
swf::Rgba overWhite(swf::Rgba c)
{
    auto channel = [&c](uint8_t v) { return uint8_t((v * c.a + 255 * (255 - c.a) + 127) / 255); };
    return { channel(c.r), channel(c.g), channel(c.b), 255 };
}

} // namespace

TEST(BitmapFill, EveryKindOfBitmapDrawsItsPixels)
{
    const Picture opaque = Picture::quarters(16, 16, red, green, blue, black);
    const Picture translucent = Picture::quarters(16, 16, red, green, halfWhite, clear);
    const auto jpeg = swfbuilder::encodeJpeg(opaque);
    const auto split = swfbuilder::splitJpeg(jpeg);
    std::vector<uint8_t> alpha(256, 255);
    for (size_t i = 128; i < 256; ++i)
        alpha[i] = i % 16 < 8 ? 128 : 0;
    const std::vector<swf::Rgba> opaqueColours { red, green, blue, black };
    const std::vector<swf::Rgba> translucentColours { red, green, overWhite(halfWhite), white };

    struct Case {
        const char* name;
        std::vector<BitmapTag> tags;
        std::vector<swf::Rgba> quarters; // as drawn on white
        int tolerance;
    };
    const std::vector<Case> cases = {
        { "JPEG through JPEGTables", { BitmapBuilder::jpegTables(split.tables), BitmapBuilder::defineBits(1, split.image) },
            opaqueColours, 8 },
        { "JPEG2", { BitmapBuilder::defineBitsJpeg2(1, jpeg) }, opaqueColours, 8 },
        { "JPEG3 with alpha", { BitmapBuilder::defineBitsJpeg3(1, jpeg, alpha) },
            { red, green, overWhite({ 0, 0, 255, 128 }), white }, 8 },
        { "PNG in JPEG2", { BitmapBuilder::defineBitsJpeg2(1, swfbuilder::encodePng(translucent)) }, translucentColours, 2 },
        { "GIF in JPEG2", { BitmapBuilder::defineBitsJpeg2(1, swfbuilder::encodeGif(Picture::quarters(16, 16, red, green, blue, clear))) },
            { red, green, blue, white }, 0 },
        { "lossless format 3", { BitmapBuilder::defineBitsLossless(1, opaque, LosslessFormat::ColorMapped, false) }, opaqueColours, 0 },
        { "lossless format 4", { BitmapBuilder::defineBitsLossless(1, opaque, LosslessFormat::Pix15, false) }, opaqueColours, 0 },
        { "lossless format 5", { BitmapBuilder::defineBitsLossless(1, opaque, LosslessFormat::Pix32, false) }, opaqueColours, 0 },
        { "lossless2 format 3", { BitmapBuilder::defineBitsLossless(1, translucent, LosslessFormat::ColorMapped, true) }, translucentColours, 2 },
        { "lossless2 format 5", { BitmapBuilder::defineBitsLossless(1, translucent, LosslessFormat::Pix32, true) }, translucentColours, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const swf::Movie movie = readMovie(c.tags);
        // 16 bitmap pixels over 80 screen pixels, clipped: the rest is edge.
        const QImage image = renderFill(movie, bitmapFill(swf::FillType::ClippedBitmap, scaled(5)));
        expectSamples(image, { { 15, 15, c.quarters[0] }, { 60, 15, c.quarters[1] }, { 15, 60, c.quarters[2] },
                                 { 60, 60, c.quarters[3] } },
            c.tolerance);
    }
}

TEST(BitmapFill, MatrixScalesAndRotatesTheBitmap)
{
    const swf::Movie movie = readMovie(
        { BitmapBuilder::defineBitsLossless(1, Picture::quarters(2, 2, red, green, blue, black), LosslessFormat::Pix32, false) });
    // A quarter turn clockwise and 25 screen pixels a bitmap pixel, the
    // bitmap's corner at (75, 25): x runs down, y runs left.
    const swf::Matrix turned { 0, 500, -500, 0, 75 * 20, 25 * 20 };
    const QImage image = renderFill(movie, bitmapFill(swf::FillType::ClippedBitmap, turned));
    expectSamples(image, { { 62, 37, red }, { 62, 62, green }, { 37, 37, blue }, { 37, 62, black } });
}

TEST(BitmapFill, ClippedFillsRepeatTheirEdgesRepeatingFillsTile)
{
    const swf::Movie movie = readMovie(
        { BitmapBuilder::defineBitsLossless(1, Picture::quarters(2, 2, red, green, blue, black), LosslessFormat::Pix32, false) });
    // The bitmap covers (25, 25)-(75, 75), 25 screen pixels a bitmap pixel.
    struct Case {
        swf::FillType type;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        { swf::FillType::ClippedBitmap,
            { { 37, 37, red }, { 62, 62, black }, { 5, 37, red }, { 95, 37, green }, { 37, 95, blue }, { 5, 5, red },
                { 95, 95, black }, { 95, 5, green }, { 5, 95, blue } } },
        { swf::FillType::RepeatingBitmap,
            { { 37, 37, red }, { 62, 62, black }, { 12, 37, green }, { 87, 37, red }, { 37, 87, red }, { 37, 62, blue },
                { 12, 12, black }, { 87, 87, red } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        expectSamples(renderFill(movie, bitmapFill(c.type, scaled(25, 25, 25))), c.samples);
    }
}

// A picture shown through its own rectangle takes a shorter path than an
// area reaching past it; where both cover the same pixels they must agree.
TEST(BitmapFill, PictureRectangleDrawsAsTheGeneralPathDoes)
{
    const swf::Movie movie = readMovie({ BitmapBuilder::defineBitsLossless(1,
        Picture::quarters(8, 8, red, green, { 0, 0, 255, 128 }, { 200, 100, 0, 255 }), LosslessFormat::Pix32, true) });
    // Rotated and scaled: the bitmap's corners at (50, 10), (80, 50), (40, 80), (10, 40).
    const swf::Matrix matrix { 5 * 20 * 0.75, 5 * 20, -5 * 20, 5 * 20 * 0.75, 50 * 20, 10 * 20 };
    const swf::FillStyle fill = bitmapFill(swf::FillType::ClippedBitmap, matrix);
    auto corner = [&](double x, double y) {
        return QPointF(matrix.a * x + matrix.c * y + matrix.tx, matrix.b * x + matrix.d * y + matrix.ty) / 20;
    };
    const QPointF a = corner(0, 0), b = corner(8, 0), c = corner(8, 8), d = corner(0, 8);

    swf::ShapeStyleGroup exact;
    exact.fills = { fill };
    exact.edges = { straight(a.x(), a.y(), b.x(), b.y(), 0, 1), straight(b.x(), b.y(), c.x(), c.y(), 0, 1),
        straight(c.x(), c.y(), d.x(), d.y(), 0, 1), straight(d.x(), d.y(), a.x(), a.y(), 0, 1) };
    // The same outline with one side split in two: no longer four corners.
    swf::ShapeStyleGroup split = exact;
    const QPointF middle = (a + b) / 2;
    split.edges[0] = straight(a.x(), a.y(), middle.x(), middle.y(), 0, 1);
    split.edges.push_back(straight(middle.x(), middle.y(), b.x(), b.y(), 0, 1));

    for (auto quality : { swf::Quality::Low, swf::Quality::High }) {
        SCOPED_TRACE(int(quality));
        swf::DisplayList fast, general;
        placeShape(fast, 1, shapeOf({ exact }));
        placeShape(general, 1, shapeOf({ split }));
        const QImage fastImage = renderWith(movie, fast, quality), generalImage = renderWith(movie, general, quality);
        int worst = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QColor p = fastImage.pixelColor(x, y), q = generalImage.pixelColor(x, y);
                worst = std::max({ worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                    std::abs(p.blue() - q.blue()) });
            }
        }
        // Edge pixels may differ by a level of anti-aliasing, nothing more.
        EXPECT_LE(worst, 8);
        // Bitmap pixel (6, 6) lands at (42.5, 62.5).
        for (const QImage* image : { &fastImage, &generalImage })
            expectSamples(*image, { { 42, 62, { 200, 100, 0, 255 } }, { 5, 5, white } }, 12);
    }
}

TEST(BitmapFill, SmoothingFollowsQualityKindAndVersion)
{
    // Black and white halves, 50 screen pixels a bitmap pixel: a smoothed
    // bitmap greys the pixels near the middle.
    const auto tag = BitmapBuilder::defineBitsLossless(1, Picture::quarters(2, 2, black, white, black, white),
        LosslessFormat::Pix32, false);
    struct Case {
        swf::FillType type;
        uint8_t version;
        swf::Quality quality;
        bool smoothed;
    };
    const Case cases[] = {
        { swf::FillType::ClippedBitmap, 8, swf::Quality::High, true },
        { swf::FillType::RepeatingBitmap, 8, swf::Quality::High, true },
        { swf::FillType::ClippedBitmap, 8, swf::Quality::Medium, false },
        { swf::FillType::ClippedBitmap, 8, swf::Quality::Low, false },
        { swf::FillType::NonSmoothedClippedBitmap, 8, swf::Quality::High, false },
        { swf::FillType::NonSmoothedRepeatingBitmap, 8, swf::Quality::High, false },
        // Before SWF 8 every bitmap fill is smoothed at high quality only.
        { swf::FillType::NonSmoothedClippedBitmap, 7, swf::Quality::High, true },
        { swf::FillType::NonSmoothedClippedBitmap, 7, swf::Quality::Low, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(int(c.type)) + ", SWF " + std::to_string(c.version) + ", quality "
            + std::to_string(int(c.quality)));
        const swf::Movie movie = readMovie({ tag }, c.version);
        const QImage image = renderFill(movie, bitmapFill(c.type, scaled(50)), c.quality);
        const int nearMiddle = image.pixelColor(45, 50).red();
        if (c.smoothed)
            EXPECT_GT(nearMiddle, 40);
        else
            EXPECT_EQ(nearMiddle, 0);
        // Clipped fills keep their edge colours; repeating ones blend with
        // the next tile there.
        if (c.type == swf::FillType::ClippedBitmap || c.type == swf::FillType::NonSmoothedClippedBitmap)
            expectSamples(image, { { 5, 50, black }, { 95, 50, white } }, 2);
    }
}

TEST(BitmapFill, ColourTransformTintsThePixels)
{
    const swf::Movie movie = readMovie({ BitmapBuilder::defineBitsLossless(1,
        Picture::quarters(2, 2, red, { 0, 0, 0, 255 }, { 100, 100, 100, 255 }, halfWhite), LosslessFormat::Pix32, true) });
    struct Case {
        const char* name;
        swf::ColorTransform transform;
        std::vector<swf::Rgba> quarters;
    };
    swf::ColorTransform halfRedPlusBlue;
    halfRedPlusBlue.rMul = 0.5;
    halfRedPlusBlue.bAdd = 100;
    swf::ColorTransform halfAlpha;
    halfAlpha.aMul = 0.5;
    swf::ColorTransform opaqueAgain;
    opaqueAgain.aAdd = 255;
    const std::vector<Case> cases = {
        { "none", {}, { red, black, { 100, 100, 100, 255 }, overWhite(halfWhite) } },
        { "red halved, blue added", halfRedPlusBlue, { { 127, 0, 100, 255 }, { 0, 0, 100, 255 }, { 50, 100, 200, 255 },
                                                          overWhite({ 127, 255, 255, 128 }) } },
        { "alpha halved", halfAlpha, { overWhite({ 255, 0, 0, 127 }), overWhite({ 0, 0, 0, 127 }),
                                         overWhite({ 100, 100, 100, 127 }), overWhite({ 255, 255, 255, 64 }) } },
        { "alpha raised", opaqueAgain, { red, black, { 100, 100, 100, 255 }, white } },
    };
    // The same movie's bitmaps serve every case and both passes, so a tint
    // kept for one transform must not show under another.
    swf::MovieBitmaps bitmaps(movie);
    swf::ShapeCache shapes(&bitmaps);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", pass " + std::to_string(pass));
            swf::DisplayList list;
            placeShape(list, 1, filledRectangle(0, 0, 100, 100, bitmapFill(swf::FillType::ClippedBitmap, scaled(50))))
                .colorTransform = c.transform;
            auto scene = sceneOf(list);
            scene.quality = swf::Quality::Low;
            scene.shapes = &shapes;
            expectSamples(render(scene), { { 25, 25, c.quarters[0] }, { 75, 25, c.quarters[1] },
                                             { 25, 75, c.quarters[2] }, { 75, 75, c.quarters[3] } },
                3);
        }
    }
}

TEST(BitmapFill, LineWithABitmapFillPaintsTheBitmap)
{
    const swf::Movie movie = readMovie(
        { BitmapBuilder::defineBitsLossless(1, Picture::quarters(2, 2, red, green, blue, black), LosslessFormat::Pix32, false) });
    swf::ShapeStyleGroup group;
    swf::LineStyle line;
    line.width = twips(20);
    line.hasFill = true;
    line.fill = bitmapFill(swf::FillType::ClippedBitmap, scaled(50));
    group.lines = { line };
    group.edges = { straight(0, 25, 100, 25, 0, 0, 1), straight(0, 75, 100, 75, 0, 0, 1) };
    swf::DisplayList list;
    placeShape(list, 1, shapeOf({ group }));
    expectSamples(renderWith(movie, list, swf::Quality::Low),
        { { 25, 25, red }, { 75, 25, green }, { 25, 75, blue }, { 75, 75, black }, { 50, 50, white } });
}

namespace {

std::vector<uint8_t> cut(std::vector<uint8_t> data, size_t keep)
{
    data.resize(std::min(keep, data.size()));
    return data;
}

} // namespace

TEST(BitmapFill, DamagedBitmapsDrawNothingAndTheRestStillDraws)
{
    Picture noise = Picture::filled(64, 64, red);
    for (size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = { uint8_t(i * 73), uint8_t(i * 151 >> 3), uint8_t(i * 29), 255 };
    const auto jpeg = swfbuilder::encodeJpeg(noise);
    const auto png = swfbuilder::encodePng(noise);
    const auto gif = swfbuilder::encodeGif(Picture::filled(8, 8, green));
    const auto deflated = swfbuilder::deflateBytes(std::vector<uint8_t>(16 * 16 * 4, 0x80));
    auto withGarbage = [](const std::vector<uint8_t>& data, size_t keep) {
        std::vector<uint8_t> out(data.begin(), data.begin() + long(keep));
        for (int i = 0; i < 300; ++i)
            out.push_back(uint8_t(i * 41 + 7));
        return out;
    };
    const std::vector<uint8_t> smallTable { 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1 };

    struct Case {
        const char* name;
        BitmapTag tag;
    };
    const std::vector<Case> cases = {
        { "truncated JPEG", BitmapBuilder::defineBitsJpeg2(1, cut(jpeg, jpeg.size() / 2)) },
        { "short zlib data", BitmapBuilder::rawLossless(1, 5, 16, 16, 0, cut(deflated, deflated.size() / 2), false) },
        { "colour table longer than the tag", BitmapBuilder::rawLossless(1, 3, 4, 2, 255, swfbuilder::deflateBytes(smallTable), false) },
        { "absurd size", BitmapBuilder::rawLossless(1, 5, 65535, 65535, 0, deflated, false) },
        { "PNG garbage after the signature", BitmapBuilder::defineBitsJpeg2(1, withGarbage(png, 8)) },
        { "GIF garbage after the signature", BitmapBuilder::defineBitsJpeg2(1, withGarbage(gif, 6)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const swf::Movie movie = readMovie({ c.tag });
        EXPECT_EQ(movie.tagErrors.size(), 1u);
        swf::DisplayList list;
        placeShape(list, 1, filledRectangle(0, 0, 50, 100, bitmapFill(swf::FillType::ClippedBitmap, scaled(5))));
        placeShape(list, 2, filledRectangle(50, 0, 50, 100, solid(red)));
        expectSamples(renderWith(movie, list, swf::Quality::High), { { 25, 50, white }, { 75, 50, red } });
    }
}
