#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fuzzseeds {

// One seed movie of the fuzz targets: its file name (without ".swf") and the
// routine that authors it with the SWF builder.
struct FuzzSeed {
    const char* name;
    std::vector<uint8_t> (*build)();
};

// Every seed, one entry per movie, grouped by the tag family it exercises.
std::span<const FuzzSeed> fuzzSeeds();

} // namespace fuzzseeds
