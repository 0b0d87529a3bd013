/*
 * Encodes DefineMorphShape and DefineMorphShape2 bodies. addFill and addLine append start/end
 * style pairs and return 1-based indices. start() and end() expose two MorphPaths that are drawn
 * independently. version() picks the tag version from the start styles unless it was forced.
 * tagBody writes both forms' bounds, then builds the styles and start edges in a separate buffer
 * whose length becomes the Offset field, and finally appends the end edges. offsetOverride and
 * gapBeforeEndEdges change only that Offset and the bytes before the end edges.
 */
#include "tools/swfbuilder/MorphShapeBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/ShapeRecordWriter.h"
#include "tools/swfbuilder/StyleFields.h"
#include "tools/swfbuilder/TagWriter.h"

#include <algorithm>

namespace swfbuilder {

namespace {

bool isGradient(FillKind kind)
{
    return kind == FillKind::LinearGradient || kind == FillKind::RadialGradient || kind == FillKind::FocalGradient;
}

// MORPHFILLSTYLE: the start and end of each field side by side.
void writeMorphFill(ByteWriter& out, const Fill& start, const Fill& end)
{
    // The type byte comes from the start fill only, so end.kind is never consulted.
    out.u8(static_cast<uint8_t>(start.kind));
    if (start.kind == FillKind::Solid) {
        out.rgba(start.color);
        out.rgba(end.color);
    } else if (isGradient(start.kind)) {
        out.matrix(start.matrix);
        out.matrix(end.matrix);
        // Only as many stop pairs as both lists share are written, at most 15. A 4-stop start with
        // a 3-stop end writes 3 pairs, and the header is given that same count.
        const size_t count = std::min<size_t>({ start.stops.size(), end.stops.size(), 15 });
        writeGradientHeader(out, start, count);
        for (size_t i = 0; i < count; ++i) {
            out.u8(start.stops[i].ratio);
            out.rgba(start.stops[i].color);
            out.u8(end.stops[i].ratio);
            out.rgba(end.stops[i].color);
        }
        if (start.kind == FillKind::FocalGradient) {
            out.fixed8(start.focalPoint);
            out.fixed8(end.focalPoint);
        }
    } else {
        out.u16(start.bitmapId);
        out.matrix(start.matrix);
        out.matrix(end.matrix);
    }
}

// MORPHLINESTYLE, or MORPHLINESTYLE2 in version 2.
void writeMorphLine(ByteWriter& out, const Line& start, const Line& end, int version)
{
    out.u16(static_cast<uint16_t>(twips(start.width)));
    out.u16(static_cast<uint16_t>(twips(end.width)));
    // In version 2, a line fill replaces the two colours. If the end line has no fill, the start
    // fill is repeated as the end, so the fill does not morph.
    if (version >= 2) {
        writeLineStyle2Flags(out, start);
        if (start.fill) {
            writeMorphFill(out, *start.fill, end.fill.value_or(*start.fill));
            return;
        }
    }
    // Version 1 always writes colours, so any line fill is dropped there.
    out.rgba(start.color);
    out.rgba(end.color);
}

} // namespace

// Returns the size after the push, giving a 1-based index; 0 is left to mean no style.
uint16_t MorphShapeBuilder::addFill(const Fill& start, const Fill& end)
{
    m_fills.push_back({ start, end });
    return static_cast<uint16_t>(m_fills.size());
}

uint16_t MorphShapeBuilder::addLine(const Line& start, const Line& end)
{
    m_lines.push_back({ start, end });
    return static_cast<uint16_t>(m_lines.size());
}

MorphShapeBuilder& MorphShapeBuilder::forceVersion(int version)
{
    // Out-of-range values are clamped, so 5 becomes 2 and 0 becomes 1.
    m_forcedVersion = std::clamp(version, 1, 2);
    return *this;
}

MorphShapeBuilder& MorphShapeBuilder::scalingFlags(bool nonScaling, bool scaling)
{
    m_scalingFlags = std::pair { nonScaling, scaling };
    return *this;
}

MorphShapeBuilder& MorphShapeBuilder::offsetOverride(uint32_t offset)
{
    m_offsetOverride = offset;
    return *this;
}

MorphShapeBuilder& MorphShapeBuilder::gapBeforeEndEdges(size_t bytes)
{
    m_gapBytes = bytes;
    return *this;
}

int MorphShapeBuilder::version() const
{
    if (m_forcedVersion)
        return *m_forcedVersion;
    // Only start styles are checked, because the flags and fill kind are written from the start
    // style alone.
    const bool needs2 = m_scalingFlags
        || std::any_of(m_lines.begin(), m_lines.end(), [](const MorphLine& l) { return l.start.needsLineStyle2(); })
        || std::any_of(m_fills.begin(), m_fills.end(),
            [](const MorphFill& f) { return f.start.kind == FillKind::FocalGradient; });
    return needs2 ? 2 : 1;
}

uint16_t MorphShapeBuilder::tagCode() const
{
    return version() >= 2 ? tag::DefineMorphShape2 : tag::DefineMorphShape;
}

// Pads the path's edge bounds by half of the widest line in the chosen form. With widths of 2 and
// 6, half of 6 is converted by twips() and applied to every side.
swf::Rect MorphShapeBuilder::boundsOf(const MorphPath& path, bool endForm) const
{
    double widest = 0;
    for (const MorphLine& line : m_lines)
        widest = std::max(widest, endForm ? line.end.width : line.start.width);
    const int32_t half = twips(widest / 2);
    const swf::Rect edges = path.path().bounds();
    return { edges.xMin - half, edges.xMax + half, edges.yMin - half, edges.yMax + half };
}

std::vector<uint8_t> MorphShapeBuilder::tagBody(uint16_t id) const
{
    const int morphVersion = version();
    ByteWriter out;
    out.u16(id);
    out.rect(boundsOf(m_start, false));
    out.rect(boundsOf(m_end, true));
    // Version 2 adds the unpadded edge bounds of both forms and a flags byte, where 2 marks
    // non-scaling lines and 1 marks scaling lines.
    if (morphVersion >= 2) {
        out.rect(m_start.path().bounds());
        out.rect(m_end.path().bounds());
        bool anyNonScaling = false, anyScaling = false;
        for (const MorphLine& line : m_lines)
            (line.start.noHScale || line.start.noVScale ? anyNonScaling : anyScaling) = true;
        auto [nonScaling, scaling] = m_scalingFlags.value_or(std::pair { anyNonScaling, anyScaling });
        out.u8(static_cast<uint8_t>((nonScaling ? 2 : 0) | (scaling ? 1 : 0)));
    }

    // Everything from the styles to the end of the start edges, whose length
    // is the Offset to the end edges.
    ByteWriter middle;
    // Morph style counts always allow the extended form.
    writeStyleCount(middle, m_fills.size(), true);
    for (const MorphFill& fill : m_fills)
        writeMorphFill(middle, fill.start, fill.end);
    writeStyleCount(middle, m_lines.size(), true);
    for (const MorphLine& line : m_lines)
        writeMorphLine(middle, line.start, line.end, morphVersion);

    // The start form's records get index widths from the style counts, so the largest 1-based
    // index fits.
    writeShapeRecords(middle, m_start.path(),
        { unsignedBits(static_cast<uint32_t>(m_fills.size())), unsignedBits(static_cast<uint32_t>(m_lines.size())) });
    // These bytes go into middle, so they are counted in the Offset and sit between the start and
    // end edges.
    for (size_t i = 0; i < m_gapBytes; ++i)
        middle.u8(0xFF);

    // By default the Offset is the true length of middle, which is exactly where the end edges
    // begin.
    out.u32(m_offsetOverride.value_or(static_cast<uint32_t>(middle.size())));
    out.bytes(middle.data());
    ByteWriter endEdges;
    // The end form has no index bits: its style changes select nothing.
    writeShapeRecords(endEdges, m_end.path(), {});
    out.bytes(endEdges.data());
    return out.take();
}

} // namespace swfbuilder
