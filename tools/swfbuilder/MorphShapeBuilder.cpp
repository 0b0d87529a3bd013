#include "tools/swfbuilder/MorphShapeBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/TagWriter.h"

#include <algorithm>

namespace swfbuilder {

namespace {

// Edge deltas are SB fields whose width is stored minus 2 in four bits.
constexpr int MaxEdgeBits = 17;

int edgeBits(std::initializer_list<int32_t> deltas)
{
    return std::clamp(signedBits(deltas), 2, MaxEdgeBits);
}

bool isGradient(FillKind kind)
{
    return kind == FillKind::LinearGradient || kind == FillKind::RadialGradient || kind == FillKind::FocalGradient;
}

// MORPHFILLSTYLE: the start and end of each field side by side.
void writeMorphFill(ByteWriter& out, const Fill& start, const Fill& end)
{
    out.u8(static_cast<uint8_t>(start.kind));
    if (start.kind == FillKind::Solid) {
        out.rgba(start.color);
        out.rgba(end.color);
    } else if (isGradient(start.kind)) {
        out.matrix(start.matrix);
        out.matrix(end.matrix);
        const size_t count = std::min<size_t>({ start.stops.size(), end.stops.size(), 15 });
        out.ub(start.spread, 2);
        out.ub(start.interpolation, 2);
        out.ub(static_cast<uint32_t>(count), 4);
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
    if (version >= 2) {
        out.ub(start.startCap, 2);
        out.ub(start.join, 2);
        out.ub(start.fill.has_value(), 1);
        out.ub(start.noHScale, 1);
        out.ub(start.noVScale, 1);
        out.ub(start.pixelHinting, 1);
        out.ub(0, 5);
        out.ub(start.noClose, 1);
        out.ub(start.endCap, 2);
        if (start.join == 2)
            out.fixed8(start.miterLimit);
        if (start.fill) {
            writeMorphFill(out, *start.fill, end.fill.value_or(*start.fill));
            return;
        }
    }
    out.rgba(start.color);
    out.rgba(end.color);
}

template <typename Style>
void writeCount(ByteWriter& out, const std::vector<Style>& styles)
{
    if (styles.size() >= 0xFF) {
        out.u8(0xFF);
        out.u16(static_cast<uint16_t>(styles.size()));
    } else {
        out.u8(static_cast<uint8_t>(styles.size()));
    }
}

} // namespace

MorphPath& MorphPath::select(uint16_t fill0, uint16_t fill1, uint16_t line)
{
    m_pendingFill0 = fill0;
    m_pendingFill1 = fill1;
    m_pendingLine = line;
    return *this;
}

void MorphPath::flushStyleChange(bool withMove, int32_t x, int32_t y)
{
    if (!withMove && !m_pendingFill0 && !m_pendingFill1 && !m_pendingLine)
        return;
    Record record;
    record.hasMove = withMove;
    record.x = x;
    record.y = y;
    record.fill0 = std::exchange(m_pendingFill0, std::nullopt);
    record.fill1 = std::exchange(m_pendingFill1, std::nullopt);
    record.line = std::exchange(m_pendingLine, std::nullopt);
    m_records.push_back(record);
}

void MorphPath::includePoint(int32_t x, int32_t y)
{
    if (!m_hasPoints) {
        m_edgeBounds = { x, x, y, y };
        m_hasPoints = true;
        return;
    }
    m_edgeBounds.xMin = std::min(m_edgeBounds.xMin, x);
    m_edgeBounds.xMax = std::max(m_edgeBounds.xMax, x);
    m_edgeBounds.yMin = std::min(m_edgeBounds.yMin, y);
    m_edgeBounds.yMax = std::max(m_edgeBounds.yMax, y);
}

MorphPath& MorphPath::moveToTwips(int32_t x, int32_t y)
{
    flushStyleChange(true, x, y);
    m_penX = x;
    m_penY = y;
    return *this;
}

MorphPath& MorphPath::lineToTwips(int32_t x, int32_t y)
{
    flushStyleChange(false, 0, 0);
    Record record;
    record.kind = Record::Kind::Straight;
    record.x = x;
    record.y = y;
    m_records.push_back(record);
    includePoint(m_penX, m_penY);
    includePoint(x, y);
    m_penX = x;
    m_penY = y;
    return *this;
}

MorphPath& MorphPath::curveToTwips(int32_t controlX, int32_t controlY, int32_t x, int32_t y)
{
    flushStyleChange(false, 0, 0);
    Record record;
    record.kind = Record::Kind::Curve;
    record.controlX = controlX;
    record.controlY = controlY;
    record.x = x;
    record.y = y;
    m_records.push_back(record);
    includePoint(m_penX, m_penY);
    includePoint(controlX, controlY);
    includePoint(x, y);
    m_penX = x;
    m_penY = y;
    return *this;
}

MorphPath& MorphPath::moveTo(double x, double y)
{
    return moveToTwips(twips(x), twips(y));
}

MorphPath& MorphPath::lineTo(double x, double y)
{
    return lineToTwips(twips(x), twips(y));
}

MorphPath& MorphPath::curveTo(double controlX, double controlY, double x, double y)
{
    return curveToTwips(twips(controlX), twips(controlY), twips(x), twips(y));
}

MorphPath& MorphPath::rectangle(double x, double y, double width, double height)
{
    return polygon({ { x, y }, { x + width, y }, { x + width, y + height }, { x, y + height } });
}

MorphPath& MorphPath::polygon(const std::vector<std::pair<double, double>>& points)
{
    if (points.empty())
        return *this;
    moveTo(points.front().first, points.front().second);
    for (size_t i = 1; i < points.size(); ++i)
        lineTo(points[i].first, points[i].second);
    return lineTo(points.front().first, points.front().second);
}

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

swf::Rect MorphShapeBuilder::boundsOf(const MorphPath& path, bool endForm) const
{
    double widest = 0;
    for (const MorphLine& line : m_lines)
        widest = std::max(widest, endForm ? line.end.width : line.start.width);
    const int32_t half = twips(widest / 2);
    const swf::Rect edges = path.m_hasPoints ? path.m_edgeBounds : swf::Rect {};
    return { edges.xMin - half, edges.xMax + half, edges.yMin - half, edges.yMax + half };
}

std::vector<uint8_t> MorphShapeBuilder::tagBody(uint16_t id) const
{
    const int morphVersion = version();
    ByteWriter out;
    out.u16(id);
    out.rect(boundsOf(m_start, false));
    out.rect(boundsOf(m_end, true));
    if (morphVersion >= 2) {
        out.rect(m_start.m_hasPoints ? m_start.m_edgeBounds : swf::Rect {});
        out.rect(m_end.m_hasPoints ? m_end.m_edgeBounds : swf::Rect {});
        bool anyNonScaling = false, anyScaling = false;
        for (const MorphLine& line : m_lines)
            (line.start.noHScale || line.start.noVScale ? anyNonScaling : anyScaling) = true;
        auto [nonScaling, scaling] = m_scalingFlags.value_or(std::pair { anyNonScaling, anyScaling });
        out.u8(static_cast<uint8_t>((nonScaling ? 2 : 0) | (scaling ? 1 : 0)));
    }

    // Everything from the styles to the end of the start edges, whose length
    // is the Offset to the end edges.
    ByteWriter middle;
    writeCount(middle, m_fills);
    for (const MorphFill& fill : m_fills)
        writeMorphFill(middle, fill.start, fill.end);
    writeCount(middle, m_lines);
    for (const MorphLine& line : m_lines)
        writeMorphLine(middle, line.start, line.end, morphVersion);

    auto writeEdges = [](ByteWriter& edges, const MorphPath& path, int fillBits, int lineBits) {
        edges.ub(static_cast<uint32_t>(fillBits), 4);
        edges.ub(static_cast<uint32_t>(lineBits), 4);
        int32_t x = 0, y = 0;
        for (const MorphPath::Record& record : path.m_records) {
            switch (record.kind) {
            case MorphPath::Record::Kind::StyleChange: {
                // Without index bits (the end form) only the move is written.
                auto fill0 = fillBits ? record.fill0 : std::nullopt;
                auto fill1 = fillBits ? record.fill1 : std::nullopt;
                auto line = lineBits ? record.line : std::nullopt;
                if (!record.hasMove && !fill0 && !fill1 && !line)
                    break;
                edges.ub(0, 1); // TypeFlag: non-edge
                edges.ub(0, 1); // StateNewStyles
                edges.ub(line.has_value(), 1);
                edges.ub(fill1.has_value(), 1);
                edges.ub(fill0.has_value(), 1);
                edges.ub(record.hasMove, 1);
                if (record.hasMove) {
                    const int bits = signedBits({ record.x, record.y });
                    edges.ub(static_cast<uint32_t>(bits), 5);
                    edges.sb(record.x, bits);
                    edges.sb(record.y, bits);
                    x = record.x;
                    y = record.y;
                }
                if (fill0)
                    edges.ub(*fill0, fillBits);
                if (fill1)
                    edges.ub(*fill1, fillBits);
                if (line)
                    edges.ub(*line, lineBits);
                break;
            }
            case MorphPath::Record::Kind::Straight: {
                const int32_t dx = record.x - x, dy = record.y - y;
                const bool general = dx != 0 && dy != 0;
                const int bits = general ? edgeBits({ dx, dy }) : edgeBits({ dx == 0 ? dy : dx });
                edges.ub(1, 1); // TypeFlag: edge
                edges.ub(1, 1); // StraightFlag
                edges.ub(static_cast<uint32_t>(bits - 2), 4);
                edges.ub(general, 1);
                if (general) {
                    edges.sb(dx, bits);
                    edges.sb(dy, bits);
                } else {
                    edges.ub(dx == 0, 1); // VertLineFlag
                    edges.sb(dx == 0 ? dy : dx, bits);
                }
                x = record.x;
                y = record.y;
                break;
            }
            case MorphPath::Record::Kind::Curve: {
                const int32_t d[4] = { record.controlX - x, record.controlY - y, record.x - record.controlX,
                    record.y - record.controlY };
                const int bits = edgeBits({ d[0], d[1], d[2], d[3] });
                edges.ub(1, 1); // TypeFlag: edge
                edges.ub(0, 1); // StraightFlag: curved
                edges.ub(static_cast<uint32_t>(bits - 2), 4);
                for (int32_t delta : d)
                    edges.sb(delta, bits);
                x = record.x;
                y = record.y;
                break;
            }
            }
        }
        edges.ub(0, 6); // EndShapeRecord
        edges.align();
    };
    writeEdges(middle, m_start, unsignedBits(static_cast<uint32_t>(m_fills.size())),
        unsignedBits(static_cast<uint32_t>(m_lines.size())));
    for (size_t i = 0; i < m_gapBytes; ++i)
        middle.u8(0xFF);

    out.u32(m_offsetOverride.value_or(static_cast<uint32_t>(middle.size())));
    out.bytes(middle.data());
    ByteWriter endEdges;
    writeEdges(endEdges, m_end, 0, 0);
    out.bytes(endEdges.data());
    return out.take();
}

} // namespace swfbuilder
