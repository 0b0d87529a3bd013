#pragma once

#include "swf/format/ShapeDefinition.h"
#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/FillContext.h"
#include "swf/render/raster/Flattening.h"
#include "swf/render/raster/ShapeEdges.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace swf::raster {

// Premultiplied ARGB32 pixels to draw into.
struct ScanlineTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    ptrdiff_t stride = 0; // in pixels
};

// A shape as the scanline renderer draws it: its edges, and their
// flattened forms by scale.
struct ScanlineShape {
    std::shared_ptr<const ShapeDefinition> definition; // keeps the key's address from being reused
    ShapeEdges edges;
    FlatShapeCache flat;
    bool paintable = false; // every fill is one FillPaint handles
    size_t drawableGroups = 0;
};

// Fills shapes straight into the target's memory: edges flattened for the
// scale, coverage accumulated per fill style, spans composited in style
// order. Lines and the rest stay with QPainter.
class ScanlineRenderer {
public:
    // The shape's edges if this renderer can fill it under the matrix and
    // its drawable groups line up with the prepared shape's (so the prepared
    // lines can be drawn between them); null when QPainter should draw it.
    ScanlineShape* shapeFor(const std::shared_ptr<const ShapeDefinition>& definition, size_t preparedGroups,
        const Matrix& toDevice);

    // Fills every fill style of one group (an index into the definition's).
    void fillGroup(const ScanlineTarget& target, ScanlineShape& shape, size_t group, const Matrix& toDevice,
        const ColorTransform& color, bool antialias, const FillContext& context = {});

    // Drops the shapes whose definitions nothing else holds any more; called
    // once a frame.
    void forgetUnused();

    size_t size() const { return m_shapes.size(); }

private:
    std::unordered_map<const ShapeDefinition*, std::unique_ptr<ScanlineShape>> m_shapes;
    CoverageAccumulator m_coverage;
    std::vector<double> m_device; // one group's points in target pixels, x and y interleaved
    std::vector<uint32_t> m_colors; // one span's paint
    std::vector<uint32_t> m_layer; // a group's fills summed, kept all zero between groups
    std::vector<uint8_t> m_masked; // one span's coverage through the mask
};

} // namespace swf::raster
