#pragma once

// How far a rendered image is from a reference rendering of the same scene,
// for comparing the scanline rasterizer with the QPainter renderer.
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace rendertest {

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

// A pixel is inside a region when no neighbour of it in the reference is
// more than a few levels off, so that no edge can explain a difference there.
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

} // namespace rendertest
