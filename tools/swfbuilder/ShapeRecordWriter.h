#pragma once

#include "tools/swfbuilder/ShapePath.h"

#include <functional>

namespace swfbuilder {

class ByteWriter;

// The widths of the style index fields in a shape's records.
struct IndexBits {
    int fill = 0;
    int line = 0;
};

// Writes the style arrays of a group that a record brings with
// StateNewStyles, and returns the index widths they need.
using NewStylesWriter = std::function<IndexBits(ByteWriter& out, int group)>;

// Writes NumFillBits and NumLineBits, the path's SHAPERECORDs and
// EndShapeRecord, then aligns to a byte. Edges whose deltas do not fit the
// 17-bit fields are split into several records.
void writeShapeRecords(
    ByteWriter& out, const ShapePath& path, IndexBits bits, const NewStylesWriter& writeNewStyles = {});

} // namespace swfbuilder
