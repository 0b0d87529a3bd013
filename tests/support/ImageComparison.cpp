#include "tests/support/ImageComparison.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace vantortest {

namespace {

int channel(QRgb pixel, int c)
{
    return static_cast<int>((pixel >> (8 * c)) & 0xff);
}

// Saves both pictures in a folder of their own that outlives the test
// program, and returns the folder.
QString savePair(const QImage& reference, const QImage& image, const QString& what)
{
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("vantor-image-difference-XXXXXX")));
    if (!folder.isValid())
        return QStringLiteral("(no folder could be made)");
    folder.setAutoRemove(false);
    QString name = what;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
    reference.save(folder.filePath(name + QStringLiteral("-reference.png")));
    image.save(folder.filePath(name + QStringLiteral("-drawn.png")));
    return folder.path();
}

} // namespace

ImageDifference measureDifference(const QImage& referenceImage, const QImage& drawnImage)
{
    ImageDifference difference;
    if (referenceImage.size() != drawnImage.size()) {
        difference.sameSize = false;
        return difference;
    }
    const QImage reference = referenceImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = drawnImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = reference.width();
    const int height = reference.height();
    if (width == 0 || height == 0)
        return difference;

    std::array<double, 4> sums {};
    for (int y = 0; y < height; ++y) {
        const auto* drawnRow = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb value = drawnRow[x];
            const QRgb expected = reinterpret_cast<const QRgb*>(reference.constScanLine(y))[x];
            for (int c = 0; c < 4; ++c) {
                const int plain = std::abs(channel(value, c) - channel(expected, c));
                sums[c] += plain;
                difference.largest = std::max(difference.largest, plain);
                if (plain <= difference.outsideNeighbourhood)
                    continue;
                int low = 255, high = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                    const auto* row = reinterpret_cast<const QRgb*>(reference.constScanLine(ny));
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        low = std::min(low, channel(row[nx], c));
                        high = std::max(high, channel(row[nx], c));
                    }
                }
                const int widening = (high - low) / 8;
                const int outside
                    = std::max({ 0, low - widening - channel(value, c), channel(value, c) - high - widening });
                if (outside > difference.outsideNeighbourhood) {
                    difference.outsideNeighbourhood = outside;
                    difference.worst = { x, y };
                }
            }
        }
    }
    const double pixels = double(width) * height;
    for (double sum : sums)
        difference.mean = std::max(difference.mean, sum / pixels);
    return difference;
}

bool within(const ImageDifference& difference, const DifferenceLimits& limits)
{
    return difference.sameSize && difference.mean <= limits.mean
        && difference.outsideNeighbourhood <= limits.outsideNeighbourhood;
}

::testing::AssertionResult drawnAlike(const QImage& reference, const QImage& image, const QString& what,
    DifferenceLimits limits)
{
    const ImageDifference difference = measureDifference(reference, image);
    if (within(difference, limits))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << what.toStdString() << ": ";
    if (!difference.sameSize)
        failure << "the pictures differ in size (" << reference.width() << "x" << reference.height() << " and "
                << image.width() << "x" << image.height() << ")";
    else
        failure << "mean difference " << difference.mean << " levels (at most " << limits.mean
                << "), a pixel " << difference.outsideNeighbourhood
                << " levels outside its reference neighbourhood (at most " << limits.outsideNeighbourhood
                << ") at (" << difference.worst.x() << ", " << difference.worst.y() << "), largest difference "
                << difference.largest;
    return failure << "; both pictures are in " << savePair(reference, image, what).toStdString();
}

} // namespace vantortest
