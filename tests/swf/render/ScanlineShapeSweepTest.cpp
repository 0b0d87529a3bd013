// The scanline renderer keeps a shape's edges while its definition lives:
// through many definitions made, drawn once and dropped (as a script's
// drawings are), what it keeps must stay bounded, and a definition still in
// use must keep its entry.
#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/ScanlineRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A square of the given size that holds its own groups.
std::shared_ptr<const swf::ShapeDefinition> square(int32_t size)
{
    swf::ShapeStyleGroup group;
    swf::FillStyle fill;
    fill.color = { 200, 40, 40, 255 };
    group.fills = { fill };
    const int32_t corners[][2] = { { 0, 0 }, { size, 0 }, { size, size }, { 0, size }, { 0, 0 } };
    for (int i = 0; i < 4; ++i) {
        swf::ShapeEdge edge;
        edge.fromX = corners[i][0];
        edge.fromY = corners[i][1];
        edge.toX = corners[i + 1][0];
        edge.toY = corners[i + 1][1];
        edge.fill1 = 1;
        group.edges.push_back(edge);
    }
    auto shape = std::make_shared<swf::ShapeDefinition>();
    shape->groups = { group };
    return shape;
}

TEST(ScanlineShapeSweep, DroppedDefinitionsLeaveAndAKeptOneStays)
{
    constexpr int width = 16, height = 16;
    std::vector<uint32_t> pixels(width * height, 0);
    const swf::raster::ScanlineTarget target { pixels.data(), width, height, width };
    const swf::Matrix toDevice { 1 / 20.0, 0, 0, 1 / 20.0, 0, 0 };
    swf::raster::ScanlineRenderer renderer;

    const auto kept = square(200);
    swf::raster::ScanlineShape* keptShape = renderer.shapeFor(kept, toDevice);
    ASSERT_NE(keptShape, nullptr);
    size_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto passing = square(20 + i % 200);
        swf::raster::ScanlineShape* shape = renderer.shapeFor(passing, toDevice);
        ASSERT_NE(shape, nullptr);
        renderer.fillGroup(target, *shape, 0, toDevice, {}, true);
        renderer.flush();
        renderer.forgetUnused();
        most = std::max(most, renderer.size());
    }
    // The sweep waits for a few hundred entries, so the bound is loose; a
    // renderer that kept every drawn shape would hold all 2001.
    EXPECT_LT(most, 600u);
    EXPECT_EQ(renderer.shapeFor(kept, toDevice), keptShape);
    EXPECT_NE(pixels[5 * width + 5], 0u);
}

} // namespace
