#pragma once

// Renders a scene with either rasterizer and measures how far two images
// are apart, for the tests holding the scanline rasterizer to QPainter's;
// and draws hostile scenes into guarded memory.
#include "ImageDifference.h"
#include "RenderTestScenes.h"

#include "swf/render/Renderer.h"

#include <QImage>

namespace rendertest {

using Rasterizer = swf::Renderer::Rasterizer;

inline QImage renderWith(Rasterizer rasterizer, const swf::RenderScene& scene, QSize size = { 100, 100 })
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    swf::Renderer renderer;
    renderer.setRasterizer(rasterizer);
    renderer.render(image, scene);
    return image;
}

// Holds an image to the reference within what the two rasterizers' ways
// of rounding coverage explain: edges may differ, a region's inside may not.
inline void expectCloseTo(const QImage& image, const QImage& reference)
{
    const Difference d = compare(image, reference);
    EXPECT_LE(d.mean, 1.0);
    EXPECT_EQ(d.largeInside, 0) << d.large << " pixels differ by more than " << largeDifference << ", the worst by "
                                << d.worst;
    EXPECT_LE(d.large, image.width() * image.height() / 100) << "worst " << d.worst << " mean " << d.mean;
}

inline void expectLikeQPainter(const swf::RenderScene& scene, QSize size = { 200, 150 })
{
    expectCloseTo(renderWith(Rasterizer::Scanline, scene, size), renderWith(Rasterizer::QPainter, scene, size));
}

// Draws the list twice (the second time from the renderer's caches) with
// the scanline rasterizer into a small frame inside guard memory.
inline void expectDrawnInsideTheFrame(const swf::DisplayList& root)
{
    EXPECT_TRUE(staysInsideTheFrame(sceneOf(root), Rasterizer::Scanline));
}

} // namespace rendertest
