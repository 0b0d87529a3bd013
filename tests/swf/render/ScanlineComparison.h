#pragma once

// Renders a scene with either rasterizer and measures how far two images
// are apart, for the tests holding the scanline rasterizer to QPainter's;
// and draws hostile scenes into guarded memory.
#include "RenderTestScenes.h"

#include "swf/render/Renderer.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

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

struct Difference {
    double mean = 0; // per channel, over all pixels
    int worst = 0;
    int large = 0; // pixels differing by more than largeDifference in a channel
    int largeInside = 0; // of those, pixels whose neighbourhood in the reference is smooth
};
inline constexpr int largeDifference = 16;
inline constexpr int smoothStep = 8;

inline int channelDistance(QRgb p, QRgb q)
{
    return std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
        std::abs(qAlpha(p) - qAlpha(q)) });
}

// How far the image is from the reference; a pixel is inside a region when
// no neighbour of it in the reference is more than a few levels off, so that
// no edge can explain a difference there.
inline Difference compare(const QImage& image, const QImage& reference)
{
    Difference result;
    double total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y), q = reference.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                + std::abs(qAlpha(p) - qAlpha(q));
            const int worst = channelDistance(p, q);
            result.worst = std::max(result.worst, worst);
            if (worst <= largeDifference)
                continue;
            ++result.large;
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, image.width() - 1), ny = std::clamp(y + dy, 0, image.height() - 1);
                    flat &= channelDistance(reference.pixel(nx, ny), q) <= smoothStep;
                }
            }
            result.largeInside += flat ? 1 : 0;
        }
    }
    result.mean = total / (4.0 * image.width() * image.height());
    return result;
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
// the scanline rasterizer into a small frame inside a larger buffer, whose
// guard bytes must survive.
inline void expectDrawnInsideTheFrame(const swf::DisplayList& root)
{
    constexpr int side = 64, guard = 256;
    std::vector<uint32_t> memory(size_t(side * side + 2 * guard), 0x5a5a5a5au);
    QImage frame(reinterpret_cast<uchar*>(memory.data() + guard), side, side, side * 4,
        QImage::Format_ARGB32_Premultiplied);
    swf::Renderer renderer;
    renderer.setRasterizer(Rasterizer::Scanline);
    renderer.render(frame, sceneOf(root));
    renderer.render(frame, sceneOf(root));
    for (int i = 0; i < guard; ++i) {
        ASSERT_EQ(memory[size_t(i)], 0x5a5a5a5au);
        ASSERT_EQ(memory[memory.size() - 1 - size_t(i)], 0x5a5a5a5au);
    }
}

} // namespace rendertest
