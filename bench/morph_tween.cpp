// Morph benchmark: a tween of a curved 200-edge morph played over and over
// at 550 x 400, high quality. Prints the milliseconds per frame of the first
// pass (every ratio interpolated and prepared) and of the later passes (the
// prepared shapes found in the morph cache), then the cache's size after a
// sweep over thousands of distinct ratios, which must stay within its limits.
// The QPainter renderer runs first, then the scanline rasterizer (with its
// own cache of morph edges, from which it fills and strokes).
//
//     morph_tween [passes] [frames per pass]     (defaults: 5 passes of 30 frames)
#include "bench/BenchSupport.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/ShapeObject.h"
#include "swf/render/Renderer.h"
#include "swf/render/ShapeCache.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int width = 550, height = 400;
constexpr int edgeCount = 200;

// A star of curves turning into a circle, both around the stage's middle,
// with a gradient whose colours and matrix change and a widening line.
std::shared_ptr<const swf::MorphShapeDefinition> starToCircle()
{
    auto morph = std::make_shared<swf::MorphShapeDefinition>();
    swf::MorphFillStyle fill;
    fill.start.type = fill.end.type = swf::FillType::RadialGradient;
    fill.start.gradient.stops = { { 0, { 255, 0, 0, 255 } }, { 255, { 0, 0, 255, 255 } } };
    fill.end.gradient.stops = { { 0, { 0, 255, 0, 255 } }, { 255, { 255, 255, 0, 255 } } };
    fill.start.matrix = { 0.2, 0, 0, 0.2, 2000, 2000 };
    fill.end.matrix = { 0.4, 0.1, -0.1, 0.4, 8000, 6000 };
    morph->fills = { fill };
    swf::MorphLineStyle line;
    line.start.width = 20;
    line.end.width = 200;
    morph->lines = { line };

    const double cx = width * 10.0, cy = height * 10.0;
    auto point = [&](int i, double radius) {
        const double angle = 2 * M_PI * i / edgeCount;
        return std::pair { int32_t(cx + radius * std::cos(angle)), int32_t(cy + radius * std::sin(angle)) };
    };
    for (int i = 0; i < edgeCount; ++i) {
        swf::MorphEdge edge;
        const double starRadius = i % 2 ? 3000 : 1500;
        const double nextStarRadius = i % 2 ? 1500 : 3000;
        auto [sx0, sy0] = point(i, starRadius);
        auto [sx1, sy1] = point(i + 1, nextStarRadius);
        auto [ex0, ey0] = point(i, 3500);
        auto [ex1, ey1] = point(i + 1, 3500);
        auto [cx1, cy1] = point(i, 3600);
        edge.start = { sx0, sy0, (sx0 + sx1) / 2, (sy0 + sy1) / 2, sx1, sy1, true, 0, 1, 1 };
        edge.end = { ex0, ey0, cx1, cy1, ex1, ey1, true, 0, 1, 1 };
        morph->edges.push_back(edge);
    }
    return morph;
}

double millisecondsPerFrame(swf::Renderer& renderer, swf::RenderScene& scene, swf::MorphShapeObject& object,
    QImage& image, int frames)
{
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < frames; ++frame) {
        object.ratio = uint16_t(frames > 1 ? 65535LL * frame / (frames - 1) : 0);
        renderer.render(image, scene);
    }
    return double(timer.nsecsElapsed()) / 1e6 / frames;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int passes = bench::countArgument(argc, argv, 1, 5, 1);
    const int frames = bench::countArgument(argc, argv, 2, 30, 2);

    swf::DisplayList root;
    auto owned = std::make_unique<swf::MorphShapeObject>(starToCircle());
    swf::MorphShapeObject& object = *owned;
    object.depth = 1;
    root.objects()[1] = std::move(owned);

    std::printf("morph of %d curved edges, %d frames per pass\n", edgeCount, frames);
    for (const auto rasterizer : { swf::Renderer::Rasterizer::QPainter, swf::Renderer::Rasterizer::Scanline }) {
        const bool scanline = rasterizer == swf::Renderer::Rasterizer::Scanline;
        swf::ShapeCache shapes;
        swf::RenderScene scene = bench::highQualityScene(root, shapes);
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        swf::Renderer renderer;
        renderer.setRasterizer(rasterizer);
        const swf::raster::MadeShapeCache& edges = renderer.scanline().morphs();

        std::printf("\n%s\n", scanline ? "scanline rasterizer" : "QPainter");
        std::printf("pass 1 (prepares every ratio): %.3f ms per frame\n",
            millisecondsPerFrame(renderer, scene, object, image, frames));
        double later = 0;
        for (int pass = 1; pass < passes; ++pass)
            later += millisecondsPerFrame(renderer, scene, object, image, frames);
        if (passes > 1)
            std::printf("passes 2..%d (from the cache): %.3f ms per frame\n", passes, later / (passes - 1));
        std::printf("shapes built: %zu prepared, %zu as edges for %d frames shown\n", shapes.morphs().builds(),
            edges.builds(), passes * frames);

        // Thousands of distinct ratios: the caches must stay within their limits.
        const int sweep = 5000;
        millisecondsPerFrame(renderer, scene, object, image, sweep);
        std::printf("after %d more ratios: %zu prepared entries holding %zu edges, %zu edge entries holding %zu\n",
            sweep, shapes.morphs().size(), shapes.morphs().edges(), edges.size(), edges.edges());
    }
    return 0;
}
