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

// The gradient square fitted to a square of the given side (pixels) at (x, y).
swf::Matrix gradientBox(double x, double y, double side, double turn = 0)
{
    const double s = side * 20 / 32768;
    return { s * std::cos(turn), s * std::sin(turn), -s * std::sin(turn), s * std::cos(turn), x * 20, y * 20 };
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
            swf::Renderer scanline;
            scanline.setRasterizer(Rasterizer::Scanline);
            const QImage image = renderWith(scanline, sceneOf(root));
            EXPECT_EQ(scanline.scanline().morphs().size(), 1u); // the scanline renderer drew it
            expectLikeQPainter(image, renderWith(Rasterizer::QPainter, sceneOf(root)));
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
