// Masks' coverage combined: where both let through, and where one does and
// the other does not, pixel by pixel, anti-aliased edges included.
#include "swf/render/raster/MaskCoverage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using swf::raster::MaskCoverage;

constexpr int frameWidth = 20, frameHeight = 4;

std::shared_ptr<const MaskCoverage> rectangle(double left, double right)
{
    QPainterPath area;
    area.addRect(QRectF(QPointF(left, 0), QPointF(right, frameHeight)));
    swf::raster::CoverageAccumulator cells;
    return MaskCoverage::fromArea(area, frameWidth, frameHeight, true, cells);
}

// What the mask leaves of full coverage along row 1.
std::vector<int> row(const MaskCoverage& mask)
{
    const std::vector<uint8_t> full(frameWidth, 255);
    std::vector<uint8_t> out(frameWidth);
    mask.apply(1, 0, frameWidth, full.data(), out.data());
    return std::vector<int>(out.begin(), out.end());
}

} // namespace

TEST(MaskCoverage, IntersectionAndDifferenceMultiplyTheirLevels)
{
    // a covers x 2..10, b x 6.5..14: pixel 6 is half in b.
    const auto a = rectangle(2, 10), b = rectangle(6.5, 14);
    struct Case {
        const char* name;
        std::shared_ptr<const MaskCoverage> mask;
        std::vector<std::pair<int, int>> levels; // pixel, level
    };
    const std::vector<Case> cases = {
        { "both", MaskCoverage::intersection(*a, *b), { { 3, 0 }, { 6, 128 }, { 8, 255 }, { 12, 0 } } },
        { "a without b", MaskCoverage::without(*a, *b), { { 1, 0 }, { 3, 255 }, { 6, 127 }, { 8, 0 }, { 12, 0 } } },
        { "b without a", MaskCoverage::without(*b, *a), { { 3, 0 }, { 8, 0 }, { 11, 255 }, { 15, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> levels = row(*c.mask);
        for (const auto& [x, level] : c.levels)
            EXPECT_NEAR(levels[size_t(x)], level, 1) << "pixel " << x;
    }
}

TEST(MaskCoverage, WithoutAnythingInCommonLeavesTheFirstWhole)
{
    const auto a = rectangle(2, 6), far = rectangle(12, 18);
    EXPECT_EQ(row(*MaskCoverage::without(*a, *far)), row(*a));
    EXPECT_TRUE(MaskCoverage::intersection(*a, *far)->empty());
}
