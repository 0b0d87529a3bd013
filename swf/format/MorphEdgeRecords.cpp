#include "swf/format/MorphEdgeRecords.h"

#include <algorithm>
#include <limits>

namespace swf {

namespace {

// Pen positions are kept in range however many large deltas follow.
int32_t clampedAdd(int32_t position, int32_t delta)
{
    const int64_t sum = int64_t(position) + delta;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint16_t checkedIndex(uint32_t index, size_t count)
{
    return index <= count ? static_cast<uint16_t>(index) : 0;
}

class EdgeRecordReader {
public:
    EdgeRecordReader(BitReader& reader, size_t fillCount, size_t lineCount, std::vector<ShapeEdge>& edges)
        : m_reader(reader), m_fillCount(fillCount), m_lineCount(lineCount), m_edges(edges)
    {
    }

    Status read()
    {
        SWF_TRY(uint32_t fillBits, field(m_reader.ub(4), "fill index bit count"));
        SWF_TRY(uint32_t lineBits, field(m_reader.ub(4), "line index bit count"));
        m_fillBits = static_cast<int>(fillBits);
        m_lineBits = static_cast<int>(lineBits);
        for (;;) {
            SWF_TRY(uint32_t isEdge, field(m_reader.ub(1), "shape record type"));
            if (isEdge) {
                SWF_CHECK(readEdge());
                continue;
            }
            SWF_TRY(bool more, readStyleChange());
            if (!more)
                return Ok {};
        }
    }

private:
    // STYLECHANGERECORD after its TypeFlag; false for EndShapeRecord.
    Result<bool> readStyleChange()
    {
        SWF_TRY(uint32_t flags, field(m_reader.ub(5), "shape record flags"));
        if (flags == 0)
            return false;
        if (flags & 0x10)
            return Error { "new styles in morph edges" };
        if (flags & 0x01) {
            SWF_TRY(uint32_t moveBits, field(m_reader.ub(5), "move bit count"));
            SWF_TRY(m_x, field(m_reader.sb(static_cast<int>(moveBits)), "move x"));
            SWF_TRY(m_y, field(m_reader.sb(static_cast<int>(moveBits)), "move y"));
        }
        if (flags & 0x02) {
            SWF_TRY(m_fill0, field(m_reader.ub(m_fillBits), "fill style 0 index"));
        }
        if (flags & 0x04) {
            SWF_TRY(m_fill1, field(m_reader.ub(m_fillBits), "fill style 1 index"));
        }
        if (flags & 0x08) {
            SWF_TRY(m_line, field(m_reader.ub(m_lineBits), "line style index"));
        }
        return true;
    }

    Status readEdge()
    {
        SWF_TRY(uint32_t straight, field(m_reader.ub(1), "edge type"));
        SWF_TRY(uint32_t bitsField, field(m_reader.ub(4), "edge bit count"));
        const int bits = static_cast<int>(bitsField) + 2;
        ShapeEdge edge;
        edge.fromX = m_x;
        edge.fromY = m_y;
        if (straight) {
            SWF_TRY(uint32_t general, field(m_reader.ub(1), "line type"));
            int32_t dx = 0, dy = 0;
            if (general) {
                SWF_TRY(dx, field(m_reader.sb(bits), "line delta x"));
                SWF_TRY(dy, field(m_reader.sb(bits), "line delta y"));
            } else {
                SWF_TRY(uint32_t vertical, field(m_reader.ub(1), "line direction"));
                SWF_TRY(int32_t delta, field(m_reader.sb(bits), "line delta"));
                (vertical ? dy : dx) = delta;
            }
            m_x = clampedAdd(m_x, dx);
            m_y = clampedAdd(m_y, dy);
        } else {
            SWF_TRY(int32_t controlDx, field(m_reader.sb(bits), "curve control delta x"));
            SWF_TRY(int32_t controlDy, field(m_reader.sb(bits), "curve control delta y"));
            SWF_TRY(int32_t anchorDx, field(m_reader.sb(bits), "curve anchor delta x"));
            SWF_TRY(int32_t anchorDy, field(m_reader.sb(bits), "curve anchor delta y"));
            edge.curved = true;
            edge.controlX = clampedAdd(m_x, controlDx);
            edge.controlY = clampedAdd(m_y, controlDy);
            m_x = clampedAdd(edge.controlX, anchorDx);
            m_y = clampedAdd(edge.controlY, anchorDy);
        }
        edge.toX = m_x;
        edge.toY = m_y;
        edge.fill0 = checkedIndex(m_fill0, m_fillCount);
        edge.fill1 = checkedIndex(m_fill1, m_fillCount);
        edge.line = checkedIndex(m_line, m_lineCount);
        m_edges.push_back(edge);
        return Ok {};
    }

    BitReader& m_reader;
    size_t m_fillCount;
    size_t m_lineCount;
    std::vector<ShapeEdge>& m_edges;
    int m_fillBits = 0;
    int m_lineBits = 0;
    uint32_t m_fill0 = 0, m_fill1 = 0, m_line = 0;
    int32_t m_x = 0, m_y = 0;
};

} // namespace

MorphEdgeList readMorphEdges(BitReader& reader, size_t fillCount, size_t lineCount)
{
    MorphEdgeList list;
    EdgeRecordReader records(reader, fillCount, lineCount, list.edges);
    if (Status status = records.read(); !status.ok())
        list.damage = status.error().message;
    return list;
}

} // namespace swf
