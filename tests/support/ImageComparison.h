#pragma once

// Compares a picture with a reference drawn another way. Two renderers that
// both anti-alias may put an edge's partial coverage on either of two
// neighbouring pixels, so a pixel may take any value its neighbourhood takes
// in the reference. Where a hard step lies inside a fill (a repeating
// gradient's wrap), a pixel whose centre is within a hair of the step takes
// the colour of either side, and that colour goes on changing beside the
// step: so the range is widened by an eighth of its span on either side
// (nothing on a uniform area, a few levels beside a step). Anything beyond
// that, or a drift over the whole image, is a real difference.
#include <QImage>
#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

namespace vantortest {

struct ImageDifference {
    // The mean absolute difference of the channel that differs most on
    // average, in levels of 255.
    double mean = 0;
    // How far the worst channel of any pixel lies outside the range the
    // same channel spans over the pixel's 3x3 neighbourhood in the
    // reference, that range widened by an eighth of its span on either
    // side; in levels, 0 where the picture keeps within it. On a uniform
    // area that range is one value, so this is the plain difference there.
    int outsideNeighbourhood = 0;
    QPoint worst; // where outsideNeighbourhood is reached
    int largest = 0; // the largest plain difference of any channel
    bool sameSize = true;
};

// Both images are read as premultiplied ARGB.
ImageDifference measureDifference(const QImage& reference, const QImage& image);

struct DifferenceLimits {
    double mean = 1.0;
    int outsideNeighbourhood = 2;
};

bool within(const ImageDifference& difference, const DifferenceLimits& limits);

// Whether the image is drawn as the reference within the limits. On failure
// the message names what is compared (`what`), the measures, and the folder
// where both pictures were saved.
::testing::AssertionResult drawnAlike(const QImage& reference, const QImage& image, const QString& what,
    DifferenceLimits limits = {});

} // namespace vantortest
