// Gradient spans: the vector loops against the scalar one.
#include "VectorLevels.h"

#include "swf/render/raster/GradientSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using swf::FillType;
using swf::SpreadMode;
using swf::raster::GradientGeometry;
using swf::raster::GradientTable;
using swf::raster::SimdLevel;

// Every entry its own index, so that a pixel shows which entry it read.
GradientTable indexTable()
{
    GradientTable table;
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = uint32_t(i);
    return table;
}

std::vector<uint32_t> fetched(const GradientGeometry& g, int x, int y, int count, SimdLevel level)
{
    static const GradientTable table = indexTable();
    std::vector<uint32_t> out(size_t(count), 0xdeadbeef);
    swf::raster::fetchGradientSpan(g, table, x, y, count, out.data(), level);
    return out;
}

TEST(GradientSpan, VectorLoopsReadTheScalarLoopsEntries)
{
    // Every kind and spread, under matrices from tiny to huge, turned and
    // sheared, with rows of every length around the vectors' widths, and
    // positions that are not numbers or infinite.
    const std::vector<SimdLevel> levels = rendertest::vectorLevels();
    if (levels.empty())
        GTEST_SKIP() << "no vector loops on this processor";
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(-1, 1);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        FillType type;
        double focal;
    } kinds[] = { { FillType::LinearGradient, 0 }, { FillType::RadialGradient, 0 },
        { FillType::FocalRadialGradient, 0.75 }, { FillType::FocalRadialGradient, -0.998 } };
    for (const auto& kind : kinds) {
        for (const SpreadMode spread : { SpreadMode::Pad, SpreadMode::Repeat, SpreadMode::Reflect }) {
            for (int trial = 0; trial < 60; ++trial) {
                GradientGeometry g;
                g.type = kind.type;
                g.focal = kind.focal;
                g.spread = spread;
                const double scale = std::pow(10.0, trial % 6 - 3);
                g.a = unit(random) * scale;
                g.b = unit(random) * scale;
                g.c = unit(random) * scale;
                g.d = unit(random) * scale;
                g.tx = unit(random) * 3;
                g.ty = unit(random) * 3;
                // The last trials' rows are long enough for the vectors.
                if (trial == 57)
                    g.tx = nan;
                if (trial == 58)
                    g.a = inf;
                if (trial == 59)
                    g.b = -1e300;
                const int count = trial >= 57 ? 13 : 1 + trial % 19, x = int(unit(random) * 50), y = int(unit(random) * 50);
                const std::vector<uint32_t> expected = fetched(g, x, y, count, SimdLevel::Scalar);
                for (const SimdLevel level : levels) {
                    ASSERT_EQ(fetched(g, x, y, count, level), expected)
                        << "kind " << int(kind.type) << ", spread " << int(spread) << ", trial " << trial << ", level "
                        << int(level);
                }
            }
        }
    }
}

} // namespace
