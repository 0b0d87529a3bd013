// Morphs and static text through the scanline rasterizer: the same pictures
// as the QPainter renderer, edges made once per morph ratio and per glyph
// and kept within bounds, and hostile morphs and text inside the frame.
#include "ImageDifference.h"
#include "RenderTestScenes.h"

#include "swf/format/MovieReader.h"
#include "swf/movie/StaticTextObject.h"
#include "swf/render/raster/MadeShapeCache.h"
#include "tests/swf/format/TestGlyphs.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <cmath>
#include <functional>

using namespace rendertest;
using Rasterizer = swf::Renderer::Rasterizer;
using swfbuilder::Fill;
using swfbuilder::Line;
using swfbuilder::MorphShapeBuilder;
using swfbuilder::TextBuilder;

namespace {

constexpr QSize frameSize { 200, 150 };

// A movie's character read back from the bytes the builder wrote.
template <typename Definition>
std::shared_ptr<const Definition> character(const swf::Movie& movie, uint16_t id)
{
    const auto found = movie.dictionary.find(id);
    if (found == movie.dictionary.end())
        return nullptr;
    return std::get<std::shared_ptr<const Definition>>(found->second);
}

swf::Movie readBack(const swfbuilder::MovieBuilder& builder)
{
    auto movie = swf::readMovie(builder.build());
    EXPECT_TRUE(movie.ok());
    if (!movie.ok())
        return {};
    EXPECT_TRUE(movie->tagErrors.empty()) << movie->tagErrors.front();
    return std::move(*movie);
}

std::shared_ptr<const swf::MorphShapeDefinition> readMorph(const MorphShapeBuilder& morph)
{
    swfbuilder::MovieBuilder builder;
    builder.defineMorphShape(1, morph);
    return character<swf::MorphShapeDefinition>(readBack(builder), 1);
}

swf::MorphShapeObject& placeMorph(swf::DisplayList& list, uint16_t depth,
    std::shared_ptr<const swf::MorphShapeDefinition> morph, uint16_t ratio, const swf::Matrix& matrix = {})
{
    auto& placed = placeObject<swf::MorphShapeObject>(list, depth, std::move(morph), matrix);
    placed.ratio = ratio;
    return placed;
}

// The scanline rendering beside the QPainter one: within a level on average,
// larger differences only where the reference has an edge.
void expectLikeQPainter(const QImage& image, const QImage& reference)
{
    const Difference d = compare(image, reference);
    EXPECT_LE(d.mean, 1.0);
    EXPECT_EQ(d.largeInside, 0) << d.large << " pixels differ by more than " << largeDifference << ", the worst by "
                                << d.worst;
    EXPECT_LE(d.large, frameSize.width() * frameSize.height() / 100);
}

QImage renderWith(swf::Renderer& renderer, const swf::RenderScene& scene)
{
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    renderer.render(image, scene);
    return image;
}

QImage renderWith(Rasterizer rasterizer, const swf::RenderScene& scene)
{
    swf::Renderer renderer;
    renderer.setRasterizer(rasterizer);
    return renderWith(renderer, scene);
}

// Renders the scene both ways and expects the two alike; the scanline
// renderer is returned for checks of what it kept.
std::unique_ptr<swf::Renderer> expectScanlineLikeQPainter(const swf::RenderScene& scene)
{
    auto scanline = std::make_unique<swf::Renderer>();
    scanline->setRasterizer(Rasterizer::Scanline);
    expectLikeQPainter(renderWith(*scanline, scene), renderWith(Rasterizer::QPainter, scene));
    return scanline;
}

// Turned by the angle, then moved to (x, y) in pixels.
swf::Matrix turned(double angle, double x, double y)
{
    return { std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), x * 20, y * 20 };
}

// The gradient square fitted to a square of the given side (pixels) centred
// at (x, y), turned by the angle.
swf::Matrix gradientBox(double x, double y, double side, double turn = 0)
{
    const double s = side * 20 / 32768;
    return turned(turn, x, y) * swf::Matrix { s, 0, 0, s, 0, 0 };
}

// A curved blob turning from a star-like outline at the top left into a
// round one at the bottom right, with the given fill and line.
MorphShapeBuilder blob(const Fill& start, const Fill& end, std::optional<std::pair<Line, Line>> lines = {})
{
    MorphShapeBuilder morph;
    const uint16_t fill = morph.addFill(start, end);
    const uint16_t line = lines ? morph.addLine(lines->first, lines->second) : 0;
    auto outline = [](swfbuilder::MorphPath& path, double cx, double cy, double r, double pull) {
        constexpr int corners = 6;
        auto at = [&](double k, double radius) {
            const double a = 2 * M_PI * k / corners;
            return std::pair { cx + radius * std::cos(a), cy + radius * std::sin(a) };
        };
        path.moveTo(at(0, r).first, at(0, r).second);
        for (int i = 0; i < corners; ++i) {
            const auto [qx, qy] = at(i + 0.5, r * pull);
            const auto [x, y] = at(i + 1, r);
            path.curveTo(qx, qy, x, y);
        }
    };
    morph.start().select(0, fill, line);
    outline(morph.start(), 50, 45, 35, 0.4);
    outline(morph.end(), 130, 90, 50, 1.15);
    return morph;
}

} // namespace

TEST(ScanlineMorph, MatchesTheQPainterRendererAtEveryRatio)
{
    const std::vector<swfbuilder::Stop> warm { { 0, red }, { 255, { 255, 255, 0, 200 } } };
    const std::vector<swfbuilder::Stop> cold { { 60, blue }, { 255, { 0, 255, 255, 255 } } };
    const swf::ColorTransform dimmed { 0.5, 1, 1, 0.8, 0, 0, 90, 0 };
    struct Case {
        const char* name;
        MorphShapeBuilder morph;
        swf::Matrix matrix;
        swf::ColorTransform color;
    };
    MorphShapeBuilder twoFills;
    {
        // Two fills sharing the edge down the middle, which moves with the ratio.
        const uint16_t left = twoFills.addFill(Fill::solid(red), Fill::solid(green));
        const uint16_t right = twoFills.addFill(Fill::solid(blue), Fill::solid(red));
        twoFills.start().select(0, left, 0).moveTo(20, 20).lineTo(60, 20).select(right, left, 0).lineTo(60, 120);
        twoFills.start().select(0, left, 0).lineTo(20, 120).lineTo(20, 20);
        twoFills.start().select(0, right, 0).moveTo(60, 20).lineTo(180, 20).lineTo(180, 120).lineTo(60, 120);
        twoFills.end().moveTo(20, 20).lineTo(140.5, 20).lineTo(100.5, 120).lineTo(20, 120).lineTo(20, 20);
        twoFills.end().moveTo(140.5, 20).lineTo(180, 20).lineTo(180, 120).lineTo(100.5, 120);
    }
    const std::vector<Case> cases {
        { "solid colours", blob(Fill::solid(red), Fill::solid({ 0, 0, 255, 128 })), {}, {} },
        { "radial gradient, stops and matrix moving",
            blob(Fill::radial(warm, gradientBox(50, 45, 70)), Fill::radial(cold, gradientBox(130, 90, 100, 1))), {},
            {} },
        { "linear gradient under a colour transform",
            blob(Fill::linear(warm, gradientBox(50, 45, 40, 0.3)), Fill::linear(cold, gradientBox(130, 90, 90))), {},
            dimmed },
        { "with a widening line", blob(Fill::solid(green), Fill::solid(red), std::pair { Line(1, black), Line(6, blue) }),
            {}, {} },
        { "scaled and turned",
            blob(Fill::solid(red), Fill::solid(blue)), { 0.9, 0.5, -0.5, 0.9, 40 * 20, -30 * 20 }, {} },
        { "two fills meeting at a moving edge", twoFills, {}, {} },
    };
    for (const Case& c : cases) {
        const auto morph = readMorph(c.morph);
        ASSERT_TRUE(morph) << c.name;
        for (const uint16_t ratio : { 0, 32768, 65535 }) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            swf::DisplayList root;
            placeMorph(root, 1, morph, ratio, c.matrix).colorTransform = c.color;
            // The scanline renderer drew it, as the QPainter renderer does.
            EXPECT_EQ(expectScanlineLikeQPainter(sceneOf(root))->scanline().morphs().size(), 1u);
        }
    }
}

TEST(ScanlineMorph, ATweenPlayedAgainReusesItsEdgesWithinBounds)
{
    const auto morph = readMorph(blob(Fill::radial({ { 0, red }, { 255, blue } }, gradientBox(50, 45, 70)),
        Fill::radial({ { 0, green }, { 255, red } }, gradientBox(130, 90, 100))));
    ASSERT_TRUE(morph);
    swf::DisplayList root;
    swf::MorphShapeObject& object = placeMorph(root, 1, morph, 0);
    swf::Renderer scanline, reference;
    scanline.setRasterizer(Rasterizer::Scanline);
    const swf::raster::MadeShapeCache& morphs = scanline.scanline().morphs();

    constexpr int frames = 12;
    for (int pass = 0; pass < 2; ++pass) {
        for (int frame = 0; frame < frames; ++frame) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ", frame " + std::to_string(frame));
            object.ratio = uint16_t(65535 * frame / (frames - 1));
            // Each frame from the cache must still show its own ratio.
            expectLikeQPainter(renderWith(scanline, sceneOf(root)), renderWith(reference, sceneOf(root)));
        }
        EXPECT_EQ(morphs.builds(), size_t(frames));
        EXPECT_EQ(morphs.size(), size_t(frames));
    }

    // A movie sweeping through more ratios than the cache holds.
    for (int ratio = 0; ratio < int(morphs.limits().entries) + 100; ++ratio) {
        object.ratio = uint16_t(ratio * 97);
        renderWith(scanline, sceneOf(root));
    }
    EXPECT_EQ(morphs.size(), morphs.limits().entries);
    EXPECT_LE(morphs.edges(), morphs.limits().edges);
}

TEST(ScanlineShapeCache, KeepsTheMostRecentlyUsedWithinItsBudget)
{
    using swf::raster::MadeShapeCache;
    using swf::raster::ScanlineShape;
    // A shape of n edges, in one group.
    auto shapeOf = [](size_t edges) {
        auto shape = std::make_unique<ScanlineShape>();
        shape->edges.groups.resize(1);
        shape->edges.groups[0].edges.resize(edges);
        return shape;
    };
    MadeShapeCache cache({ 3, 100 });
    auto owner = std::make_shared<int>(1);
    const std::weak_ptr<int> watched = owner;
    for (uint32_t index : { 0, 1, 2 })
        cache.add(owner, index, shapeOf(1));
    owner.reset(); // the entries hold it now
    ASSERT_NE(cache.find(watched.lock().get(), 0), nullptr); // now the most recently used
    cache.add(std::make_shared<int>(2), 0, shapeOf(1));
    // Over the entry budget, but every entry was used in this frame.
    EXPECT_EQ(cache.size(), 4u);
    cache.endFrame();
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.find(watched.lock().get(), 1), nullptr); // the least recently used went
    EXPECT_NE(cache.find(watched.lock().get(), 0), nullptr);
    EXPECT_NE(cache.find(watched.lock().get(), 2), nullptr);

    // A large shape in a later frame pushes out older ones by its edges.
    cache.endFrame();
    cache.add(std::make_shared<int>(3), 0, shapeOf(96));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_LE(cache.edges(), 100u);
    // One alone over the budget stays, so that it is not made again every
    // frame; the owner goes with the last entry made from it.
    cache.endFrame();
    cache.add(std::make_shared<int>(4), 0, shapeOf(150));
    cache.endFrame();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(watched.expired());
}

namespace {

// Glyph indices of the test fonts: an empty outline follows the shapes.
constexpr uint32_t box = 0, ell = 1, ring = 2, empty = 3;

// Fonts 1, 2 and 3: the same outlines as DefineFont, DefineFont2 and
// DefineFont3 (whose EM square is 20 times larger); text ids from 10 on.
struct LoadedTexts {
    swf::Movie movie;
    std::vector<std::shared_ptr<const swf::TextDefinition>> texts;
};

LoadedTexts loadTexts(const std::vector<TextBuilder>& texts)
{
    swfbuilder::MovieBuilder builder;
    for (const int version : { 1, 2, 3 }) {
        const int32_t unit = version == 3 ? 20 : 1;
        swfbuilder::FontBuilder font;
        font.version(version == 3 ? 3 : 2)
            .glyph('a', swf::test::boxGlyph(0, -1024, 512, 0, unit), 0)
            .glyph('L', swf::test::lGlyph(unit), 0)
            .glyph('o', swf::test::ringGlyph(unit), 0)
            .glyph(' ', swfbuilder::ShapeBuilder::glyph(), 0);
        const auto id = uint16_t(version);
        if (version == 1)
            builder.rawTag(swfbuilder::tag::DefineFont, font.defineFontBody(id));
        else
            builder.rawTag(font.tagCode(), font.tagBody(id));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        builder.rawTag(texts[i].tagCode(), texts[i].tagBody(uint16_t(10 + i)));
    LoadedTexts loaded { readBack(builder), {} };
    for (size_t i = 0; i < texts.size(); ++i)
        loaded.texts.push_back(character<swf::TextDefinition>(loaded.movie, uint16_t(10 + i)));
    return loaded;
}

// An L, a ring and a box in one colour, then a box in another, from
// (10, baseline 10 + height).
TextBuilder word(uint16_t font, int height)
{
    TextBuilder text;
    text.record().font(font, uint16_t(twips(height))).color(black).x(int16_t(twips(10))).y(int16_t(twips(10 + height)));
    text.glyph(ell, twips(height * 0.8)).glyph(ring, twips(height * 1.05)).glyph(box, twips(height * 0.6));
    text.record().color({ 200, 30, 60, 160 }).glyph(box, 0);
    return text;
}

swf::StaticTextObject& placeText(swf::DisplayList& list, const std::shared_ptr<const swf::TextDefinition>& text,
    const swf::Matrix& matrix = {}, const swf::ColorTransform& color = {})
{
    auto& placed = placeObject<swf::StaticTextObject>(list, 1, text, matrix);
    placed.colorTransform = color;
    return placed;
}

} // namespace

TEST(ScanlineText, MatchesTheQPainterRendererInEveryFontKind)
{
    struct Case {
        uint16_t font;
        int height;
        swf::Matrix matrix;
        swf::ColorTransform color;
    };
    std::vector<Case> cases;
    for (const uint16_t font : { 1, 2, 3 }) {
        // Sizes in every quarter of an octave of scale, turned and
        // stretched: each is flattened for the top of its own bucket.
        for (const int height : { 5, 8, 11, 13, 20, 23, 37, 64 }) {
            cases.push_back({ font, height, {}, {} });
            cases.push_back({ font, height, turned(0.5, 40, -10), {} });
            cases.push_back({ font, height, swf::Matrix { 1.3, 0.2, 0.5, 0.8, 100, 300 }, {} });
        }
        cases.push_back({ font, 30, turned(-0.3, 0, 40), { 0.5, 1, 0.2, 0.7, 120, 0, 40, 0 } });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.font) + ", " + std::to_string(c.height) + " pixels, turned "
            + std::to_string(c.matrix.b) + ", transform " + std::to_string(c.color.rAdd));
        const LoadedTexts loaded = loadTexts({ word(c.font, c.height) });
        ASSERT_TRUE(loaded.texts.at(0));
        swf::DisplayList root;
        placeText(root, loaded.texts[0], c.matrix, c.color);
        // The scanline renderer drew the three glyphs, as the QPainter renderer does.
        EXPECT_EQ(expectScanlineLikeQPainter(sceneOf(root))->scanline().glyphs().size(), 3u);
    }
}

TEST(ScanlineText, MissingAndEmptyGlyphsDrawNothingButAdvance)
{
    TextBuilder text;
    text.record().font(2, uint16_t(twips(20))).color(red).x(int16_t(twips(10))).y(int16_t(twips(30)));
    text.glyph(box, twips(15)).glyph(7, twips(15)).glyph(empty, twips(15)).glyph(60000, twips(15)).glyph(box, 0);
    const LoadedTexts loaded = loadTexts({ text });
    swf::DisplayList root;
    placeText(root, loaded.texts.at(0));
    const QImage image = renderWith(Rasterizer::Scanline, sceneOf(root));
    expectSamples(image, { { 15, 20, red }, { 30, 20, white }, { 45, 20, white }, { 60, 20, white }, { 75, 20, red } });
    expectLikeQPainter(image, renderWith(Rasterizer::QPainter, sceneOf(root)));
}

// Text zooming through every scale bucket: each glyph's edges are made once
// whatever its size, and the glyph cache stays within its budget.
TEST(ScanlineText, ZoomingTextMakesEachGlyphOnceWithinTheBudget)
{
    const LoadedTexts loaded = loadTexts({ word(2, 20) });
    ASSERT_TRUE(loaded.texts.at(0));
    swf::DisplayList root;
    swf::StaticTextObject& text = placeText(root, loaded.texts[0]);
    swf::Renderer scanline;
    scanline.setRasterizer(Rasterizer::Scanline);
    const swf::raster::MadeShapeCache& glyphs = scanline.scanline().glyphs();
    for (double zoom = 0.05; zoom < 40; zoom *= 1.09) {
        text.matrix = { zoom, 0, 0, zoom, -200 * zoom, -200 * zoom };
        renderWith(scanline, sceneOf(root));
        EXPECT_LE(glyphs.size(), glyphs.limits().entries);
        EXPECT_LE(glyphs.edges(), glyphs.limits().edges);
    }
    EXPECT_EQ(glyphs.builds(), 3u); // an L, a ring and a box
    EXPECT_EQ(glyphs.size(), 3u);
}

// Matrices and places no tool writes: nothing may be drawn outside the
// frame (a hang would meet the test's time limit).
TEST(ScanlineMorphTextBadInput, HostileMorphsAndTextStayInsideTheFrame)
{
    constexpr int32_t far = (1 << 30) - 1; // the most a 31-bit coordinate field holds
    auto farMorph = std::make_shared<swf::MorphShapeDefinition>();
    swf::MorphFillStyle fill;
    fill.start.color = red;
    fill.end.color = blue;
    farMorph->fills = { fill };
    farMorph->startBounds = farMorph->startEdgeBounds = { -far, far, -far, far };
    farMorph->endBounds = farMorph->endEdgeBounds = { 0, 400, 0, 400 };
    const int32_t corners[][4] = { { -far, -far, 0, 0 }, { far, -far, 400, 0 }, { 0, far, 200, 400 } };
    for (int i = 0; i < 3; ++i) {
        swf::MorphEdge edge;
        edge.start = { corners[i][0], corners[i][1], far, -far, corners[(i + 1) % 3][0], corners[(i + 1) % 3][1],
            true, 0, 1, 0 };
        edge.end = { corners[i][2], corners[i][3], 0, far, corners[(i + 1) % 3][2], corners[(i + 1) % 3][3], true, 0, 1,
            0 };
        farMorph->edges.push_back(edge);
    }
    TextBuilder farPen;
    farPen.record().font(2, 65535).color(red).x(int16_t(twips(10))).y(int16_t(twips(30)));
    for (int i = 0; i < 200; ++i)
        farPen.glyph(ring, INT32_MAX);
    const LoadedTexts loaded = loadTexts({ word(2, 20), farPen });

    struct Case {
        const char* name;
        std::function<void(swf::DisplayList&)> place;
    };
    const std::vector<Case> cases {
        { "a morph with coordinates at the ends of their fields",
            [&](swf::DisplayList& root) { placeMorph(root, 1, farMorph, 20000); } },
        { "the same morph enlarged",
            [&](swf::DisplayList& root) { placeMorph(root, 1, farMorph, 65535, { 1e4, 0, 0, 1e4, 0, 0 }); } },
        { "text scaled 10,000 times",
            [&](swf::DisplayList& root) { placeText(root, loaded.texts.at(0), { 1e4, 0, 0, 1e4, -2e6, -2e6 }); } },
        { "text scaled past placing pixels",
            [&](swf::DisplayList& root) { placeText(root, loaded.texts.at(0), { 1e12, 1e12, 0, 1e-12, 0, 0 }); } },
        { "text scaled to nothing", [&](swf::DisplayList& root) { placeText(root, loaded.texts.at(0), { 0, 0, 0, 0, 5, 5 }); } },
        { "the largest glyphs with the pen running off far",
            [&](swf::DisplayList& root) { placeText(root, loaded.texts.at(1), { 0.01, 0, 0, 0.01, 0, 0 }); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList root;
        c.place(root);
        EXPECT_TRUE(staysInsideTheFrame(sceneOf(root), Rasterizer::Scanline));
    }
}

namespace {

// `passes` runs of `perPass` glyphs `step` pixels apart, each run starting
// `shift` pixels right of the one before, all in one record.
TextBuilder passes(uint32_t glyph, int height, swf::Rgba color, int perPass, double step, int count, double shift)
{
    TextBuilder text;
    text.record().font(2, uint16_t(twips(height))).color(color).x(int16_t(twips(10))).y(int16_t(twips(10 + height)));
    for (int pass = 0; pass < count; ++pass) {
        for (int i = 0; i < perPass; ++i) {
            const bool last = i + 1 == perPass;
            text.glyph(glyph, last ? twips(shift - step * (perPass - 1)) : twips(step));
        }
    }
    return text;
}

} // namespace

// Glyphs of one colour are filled together, which must not change what
// overlapping glyphs show: each goes over what is under it as it would
// alone, so a translucent colour shows twice where two glyphs meet and no
// glyph cuts a hole into another.
TEST(ScanlineText, OverlappingGlyphsLookAsTheyDoDrawnOneByOne)
{
    const swf::Rgba translucentBlue { 0, 0, 255, 100 };
    TextBuilder stacked;
    stacked.record().font(2, uint16_t(twips(40))).color(translucentBlue).x(int16_t(twips(20))).y(int16_t(twips(60)));
    stacked.glyph(box, 0).glyph(box, 0).glyph(ring, twips(10)).glyph(box, 0);
    TextBuilder touching; // glyphs a fraction of a pixel apart share the pixels between them
    touching.record().font(2, uint16_t(twips(13))).color(black).x(int16_t(twips(10.3))).y(int16_t(twips(30)));
    for (int i = 0; i < 20; ++i)
        touching.glyph(i % 2 ? box : ell, twips(i % 2 ? 6.7 : 9.35));
    TextBuilder lines; // many glyphs in one colour over several records, none overlapping
    for (int line = 0; line < 10; ++line) {
        lines.record().font(2, uint16_t(twips(8))).color({ 120, 0, 60, 160 }).x(int16_t(twips(5))).y(
            int16_t(twips(12 + 13 * line)));
        for (int i = 0; i < 34; ++i)
            lines.glyph(box, twips(5.5));
    }
    struct Case {
        const char* name;
        TextBuilder text;
    };
    const std::vector<Case> cases {
        { "glyphs stacked on one place", stacked },
        { "rings overlapping by half", passes(ring, 24, { 200, 30, 60, 120 }, 6, 12, 1, 0) },
        { "glyphs touching", touching },
        { "a record passing back over itself, many glyphs",
            passes(box, 8, { 0, 90, 0, 40 }, 36, 5, 16, 0.7) },
        { "many records in one colour", lines },
    };
    for (const Case& c : cases) {
        const LoadedTexts loaded = loadTexts({ c.text });
        ASSERT_TRUE(loaded.texts.at(0)) << c.name;
        for (const swf::Matrix& matrix : { swf::Matrix {}, turned(0.6, 60, -40), turned(M_PI / 2, 190, 0) }) {
            SCOPED_TRACE(std::string(c.name) + ", turned " + std::to_string(matrix.b));
            swf::DisplayList root;
            placeText(root, loaded.texts[0], matrix);
            EXPECT_GT(expectScanlineLikeQPainter(sceneOf(root))->scanline().glyphs().size(), 0u);
        }
    }
}

// Text recorded with the fills around it keeps its place among them, and
// what leaves its glyphs to QPainter (a clip) still draws them over the
// fills recorded before.
TEST(ScanlineText, KeepsItsPlaceAmongTheShapesAroundIt)
{
    const LoadedTexts loaded = loadTexts({ passes(ring, 30, { 0, 0, 0, 200 }, 5, 22, 1, 0) });
    ASSERT_TRUE(loaded.texts.at(0));
    for (const bool clipped : { false, true }) {
        SCOPED_TRACE(clipped ? "under a clip" : "unclipped");
        swf::DisplayList root;
        placeShape(root, 1, filledRectangle(0, 20, 200, 30, solid(red)));
        if (clipped)
            placeShape(root, 2, filledRectangle(0, 0, 80, 150, solid(white))).clipDepth = 3;
        placeObject<swf::StaticTextObject>(root, 3, loaded.texts[0], swf::Matrix {});
        placeShape(root, 4, filledRectangle(50, 0, 30, 150, solid({ 0, 0, 255, 160 })));
        expectScanlineLikeQPainter(sceneOf(root));
    }
}
