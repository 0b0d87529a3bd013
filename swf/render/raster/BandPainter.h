#pragma once

#include "swf/render/raster/CoverageAccumulator.h"
#include "swf/render/raster/HairlineRaster.h"
#include "swf/render/raster/OcclusionMap.h"
#include "swf/render/raster/ScanlineBatch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf::raster {

// Draws a batch's groups into the rows of one band of the target. Each
// thread drawing a band has its own painter: everything it writes besides
// the band's pixels is its own scratch.
class BandPainter {
public:
    void draw(const ScanlineBatch& batch, const ScanlineTarget& target, int bandTop, int bandBottom);

    // What the last draw left unpainted because a later group hides it: the
    // fills skipped whole, and the pixels of the others.
    struct Hidden {
        size_t fills = 0, pixels = 0;
    };
    const Hidden& hidden() const { return m_hidden; }

private:
    void drawFill(const ScanlineBatch& batch, const RecordedFill& fill, const RecordedGroup& group,
        uint32_t groupIndex, const ScanlineTarget& target, int bandTop, int bandBottom, uint32_t* layer,
        int layerLeft, int layerTop, int layerWidth);

    CoverageAccumulator m_coverage;
    HairlineRaster m_hairlines; // lines one pixel wide
    OcclusionMap m_occlusion;
    Hidden m_hidden;
    std::vector<uint32_t> m_colors; // one span's paint
    std::vector<uint8_t> m_runCoverage; // a run's one level, spread out for per-pixel compositing
    std::vector<uint8_t> m_masked; // one span's coverage through the mask
    std::vector<uint32_t> m_layer; // a group's fills summed, kept all zero between groups
    // Of each of the layer's rows, the stretch the fills wrote to, from the
    // layer's left: only that is put over the target.
    std::vector<int> m_layerFirst, m_layerEnd;
};

} // namespace swf::raster
