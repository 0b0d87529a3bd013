#pragma once

#include "swf/format/BitReader.h"
#include "swf/format/ShapeDefinition.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf {

// The box of points read, in twips.
struct PointBox {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool empty = true;
    void include(int32_t x, int32_t y);
};

// Reads SHAPERECORDs: the edges of DefineShape's SHAPEWITHSTYLE, of a
// font's glyph SHAPE and of a morph's two SHAPEs, which share one record
// format. Edges are appended with absolute coordinates and the style indices
// in force (an index naming no style in force reads as 0). When a record is
// damaged the edges read before it are kept.
class ShapeRecordReader {
public:
    // Edges go to the last of the given style groups. version is the
    // DefineShape version whose style records and StateNewStyles rules
    // apply; glyphs use 1 (no new styles).
    ShapeRecordReader(BitReader& reader, int version, std::vector<ShapeStyleGroup>& groups);
    // A morph's SHAPE: the indices select the morph's style arrays of the
    // given sizes, read before both edge lists, and a record that brings
    // new styles is damage.
    ShapeRecordReader(BitReader& reader, size_t fillCount, size_t lineCount, std::vector<ShapeEdge>& edges);

    // FILLSTYLEARRAY, LINESTYLEARRAY, NumFillBits and NumLineBits: starts a
    // new style group.
    Status readStyles();
    // Reads on but keeps no edges: for checking records that are kept as
    // bytes and read again on use.
    void discardEdges() { m_keepEdges = false; }
    // The box of every point the edges read so far pass through or bend
    // towards (anchors and control points); empty before the first edge.
    const PointBox& pointBox() const { return m_points; }

    // NumFillBits and NumLineBits alone, as a glyph's or a morph's SHAPE
    // has them.
    Status readIndexBits();
    // Records up to and including EndShapeRecord.
    Status readRecords();

private:
    void useGroup(ShapeStyleGroup& group);
    void startGroup(ShapeStyleGroup group);
    void addEdge(ShapeEdge edge);
    Result<bool> readStyleChange(); // false for EndShapeRecord
    Status readEdge();

    BitReader& m_reader;
    int m_version = 1;
    std::vector<ShapeStyleGroup>* m_groups = nullptr; // null when records cannot bring new styles
    std::vector<ShapeEdge>* m_edges = nullptr; // where the edges go; null until a group exists
    size_t m_fillCount = 0;
    size_t m_lineCount = 0;
    int m_fillBits = 0;
    int m_lineBits = 0;
    uint32_t m_fill0 = 0, m_fill1 = 0, m_line = 0;
    int32_t m_x = 0, m_y = 0;
    bool m_keepEdges = true;
    PointBox m_points;
};

} // namespace swf
