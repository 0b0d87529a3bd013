#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/ShapeDefinition.h"

#include <cstdint>
#include <vector>

namespace swf {

// Reads SHAPERECORDs: the edges of DefineShape's SHAPEWITHSTYLE and of a
// font's glyph SHAPE, which share one record format. Edges are appended to
// the last of the given style groups with absolute coordinates and the
// style indices in force (an index naming no style of the group reads as 0).
class ShapeRecordReader {
public:
    // version is the DefineShape version whose style records and
    // StateNewStyles rules apply; glyphs use 1 (no new styles).
    ShapeRecordReader(BitReader& reader, int version, std::vector<ShapeStyleGroup>& groups)
        : m_reader(reader), m_version(version), m_groups(groups)
    {
    }

    // FILLSTYLEARRAY, LINESTYLEARRAY, NumFillBits and NumLineBits: starts a
    // new style group.
    Status readStyles();
    // NumFillBits and NumLineBits alone, as a glyph's SHAPE has them; the
    // edges go to the last group given.
    Status readIndexBits();
    // Records up to and including EndShapeRecord.
    Status readRecords();

private:
    void addEdge(ShapeEdge edge);
    Result<bool> readStyleChange(); // false for EndShapeRecord
    Status readEdge();

    BitReader& m_reader;
    int m_version;
    std::vector<ShapeStyleGroup>& m_groups;
    int m_fillBits = 0;
    int m_lineBits = 0;
    uint32_t m_fill0 = 0, m_fill1 = 0, m_line = 0;
    int32_t m_x = 0, m_y = 0;
};

} // namespace swf
