#pragma once

#include "swf/format/ShapeDefinition.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace swf {

// Room for a movie's shape definitions in shared blocks of a few hundred,
// instead of an allocation and a reference count for each: a movie holds
// tens of thousands of them. A shape handed out shares the ownership of its
// whole block, so the block lives while any of its shapes is held, whether
// or not the movie still is.
class ShapeArena {
public:
    std::shared_ptr<const ShapeDefinition> add(ShapeDefinition shape);

private:
    static constexpr size_t blockSize = 256;
    // Filled up to blockSize and never beyond, so its shapes never move.
    std::shared_ptr<std::vector<ShapeDefinition>> m_block;
};

} // namespace swf
