#pragma once

#include "swf/render/raster/SimdLevel.h"

#include <vector>

namespace rendertest {

// The vector loops this processor can run, each to be held against the
// scalar loop; empty where it has none.
inline std::vector<swf::raster::SimdLevel> vectorLevels()
{
    using swf::raster::SimdLevel;
    std::vector<SimdLevel> levels;
    for (const SimdLevel level : { SimdLevel::Sse2, SimdLevel::Avx2 }) {
        if (level <= swf::raster::bestSimdLevel())
            levels.push_back(level);
    }
    return levels;
}

} // namespace rendertest
