#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/ShapeDefinition.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace swf {

// The edges of one of a morph's two SHAPEs, with absolute coordinates and
// the style indices in force (0 for an index past the morph's arrays). When
// the records are damaged the edges read before the damage are kept and the
// damage is described.
struct MorphEdgeList {
    std::vector<ShapeEdge> edges;
    std::optional<std::string> damage;
};

// Reads NumFillBits, NumLineBits and the shape records up to EndShapeRecord.
// A morph's records cannot bring new style arrays: a record that does is
// damage.
MorphEdgeList readMorphEdges(BitReader& reader, size_t fillCount, size_t lineCount);

} // namespace swf
