/*
 * Turns a ShapePath's absolute coordinates into the delta-encoded SHAPERECORD bit stream.
 * writeShapeRecords walks the records in order. It writes style changes itself and passes edges to
 * EdgeWriter, which keeps the pen position the deltas are taken from, so each move in a style
 * change must reach EdgeWriter too. The index field widths start from the caller's values and are
 * replaced by the callback's result after each new style group.
 */
#include "tools/swfbuilder/ShapeRecordWriter.h"

#include "tools/swfbuilder/ByteWriter.h"

#include <algorithm>
#include <cstdlib>

namespace swfbuilder {

namespace {

// Edge deltas are SB fields whose width is stored minus 2 in four bits.
constexpr int MaxEdgeBits = 17;

// Writes straight and curved edge records, splitting any whose deltas do not
// fit the 17-bit fields.
class EdgeWriter {
public:
    explicit EdgeWriter(ByteWriter& out) : m_out(out) { }

    void moveTo(int32_t x, int32_t y)
    {
        m_x = x;
        m_y = y;
    }

    void lineTo(int32_t x, int32_t y)
    {
        int64_t dx = int64_t(x) - m_x, dy = int64_t(y) - m_y;
        int64_t pieces = 1;
        // Long lines are cut into equal pieces measured from the original start, so rounding never
        // builds up and the last piece ends exactly at (x, y). Example: dx = 200000 gives (200000
        // + 65534) / 65535 = 4 pieces of 50000 each. dx = -65536 still fits one 17-bit field and
        // stays whole.
        if (dx < -65536 || dx > 65535 || dy < -65536 || dy > 65535)
            pieces = (std::max(std::llabs(dx), std::llabs(dy)) + 65534) / 65535;
        int32_t startX = m_x, startY = m_y;
        for (int64_t i = 1; i <= pieces; ++i) {
            int32_t px = static_cast<int32_t>(startX + dx * i / pieces);
            int32_t py = static_cast<int32_t>(startY + dy * i / pieces);
            straight(px - m_x, py - m_y);
            m_x = px;
            m_y = py;
        }
    }

    void curveTo(int32_t cx, int32_t cy, int32_t x, int32_t y)
    {
        int32_t d[4] = { cx - m_x, cy - m_y, x - cx, y - cy };
        // The deltas are control minus pen and anchor minus control. The width is at least 2
        // because NumBits is stored minus 2.
        int bits = std::max(2, signedBits({ d[0], d[1], d[2], d[3] }));
        if (bits > MaxEdgeBits) {
            // Halve the curve (de Casteljau at t = 0.5) until each half fits.
            int32_t c1x = (m_x + cx) / 2, c1y = (m_y + cy) / 2;
            int32_t c2x = (cx + x) / 2, c2y = (cy + y) / 2;
            int32_t mx = (c1x + c2x) / 2, my = (c1y + c2y) / 2;
            // Each half recurses, so a very long curve is halved as many times as it needs.
            curveTo(c1x, c1y, mx, my);
            curveTo(c2x, c2y, x, y);
            return;
        }
        m_out.ub(1, 1); // TypeFlag: edge
        m_out.ub(0, 1); // StraightFlag: curved
        m_out.ub(static_cast<uint32_t>(bits - 2), 4);
        for (int32_t delta : d)
            m_out.sb(delta, bits);
        m_x = x;
        m_y = y;
    }

private:
    void straight(int32_t dx, int32_t dy)
    {
        m_out.ub(1, 1); // TypeFlag: edge
        m_out.ub(1, 1); // StraightFlag
        // An edge with a zero delta uses the short form, which stores only the other delta and a
        // vertical flag. A zero-length edge is written as vertical with dy 0.
        bool general = dx != 0 && dy != 0;
        int bits = std::max(2, general ? signedBits({ dx, dy }) : signedBits({ dx == 0 ? dy : dx }));
        m_out.ub(static_cast<uint32_t>(bits - 2), 4);
        m_out.ub(general, 1);
        if (general) {
            m_out.sb(dx, bits);
            m_out.sb(dy, bits);
        } else {
            bool vertical = dx == 0;
            m_out.ub(vertical, 1);
            m_out.sb(vertical ? dy : dx, bits);
        }
    }

    ByteWriter& m_out;
    int32_t m_x = 0, m_y = 0;
};

} // namespace

void writeShapeRecords(ByteWriter& out, const ShapePath& path, IndexBits bits, const NewStylesWriter& writeNewStyles)
{
    out.ub(static_cast<uint32_t>(bits.fill), 4);
    out.ub(static_cast<uint32_t>(bits.line), 4);

    using Record = ShapePath::Record;
    EdgeWriter edges(out);
    for (const Record& record : path.records()) {
        switch (record.kind) {
        case Record::Kind::Straight:
            edges.lineTo(record.x, record.y);
            break;
        case Record::Kind::Curve:
            edges.curveTo(record.controlX, record.controlY, record.x, record.y);
            break;
        case Record::Kind::StyleChange: {
            // Style indices are written with the field widths in force before
            // any new style arrays of the same record; when they do not fit,
            // the new styles go into a record of their own first.
            auto fits = [&](std::optional<uint16_t> index, int width) {
                return !index || unsignedBits(*index) <= width;
            };
            // A group change with no writer callback is dropped, and only the move and indices are
            // written.
            const bool newStyles = record.newGroup >= 0 && writeNewStyles;
            // Example: with 2-bit fill fields, selecting fill 4 of the new group needs 3 bits, so
            // the new styles go out in their own record first.
            const bool split = newStyles
                && !(fits(record.fill0, bits.fill) && fits(record.fill1, bits.fill) && fits(record.line, bits.line));
            auto writeRecord = [&](bool withNewStyles, bool withRest) {
                const bool move = withRest && record.hasMove;
                auto fill0 = withRest ? record.fill0 : std::nullopt;
                auto fill1 = withRest ? record.fill1 : std::nullopt;
                auto line = withRest ? record.line : std::nullopt;
                out.ub(0, 1); // TypeFlag: non-edge
                out.ub(withNewStyles, 1);
                out.ub(line.has_value(), 1);
                out.ub(fill1.has_value(), 1);
                out.ub(fill0.has_value(), 1);
                out.ub(move, 1);
                if (move) {
                    const int moveBits = signedBits({ record.x, record.y });
                    out.ub(static_cast<uint32_t>(moveBits), 5);
                    out.sb(record.x, moveBits);
                    out.sb(record.y, moveBits);
                    // The edge writer's pen follows the move, so the next edge's deltas start from
                    // here.
                    edges.moveTo(record.x, record.y);
                }
                if (fill0)
                    out.ub(*fill0, bits.fill);
                if (fill1)
                    out.ub(*fill1, bits.fill);
                if (line)
                    out.ub(*line, bits.line);
                if (withNewStyles) {
                    // bits is the parameter captured by reference, so the new widths hold for
                    // every later record. They are written right after the style arrays as the new
                    // NumFillBits and NumLineBits.
                    bits = writeNewStyles(out, record.newGroup);
                    out.ub(static_cast<uint32_t>(bits.fill), 4);
                    out.ub(static_cast<uint32_t>(bits.line), 4);
                }
            };
            if (split) {
                writeRecord(true, false);
                // The second record is skipped when the change was only a new style group.
                if (record.hasMove || record.fill0 || record.fill1 || record.line)
                    writeRecord(false, true);
            } else {
                writeRecord(newStyles, true);
            }
            break;
        }
        }
    }
    // Six zero bits, TypeFlag 0 with all five state flags clear, end the shape; then the stream is
    // padded to a byte boundary.
    out.ub(0, 6); // EndShapeRecord
    out.align();
}

} // namespace swfbuilder
