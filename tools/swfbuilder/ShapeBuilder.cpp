#include "tools/swfbuilder/ShapeBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace swfbuilder {

namespace {

// Edge deltas are SB fields whose width is stored minus 2 in four bits.
constexpr int MaxEdgeBits = 17;

bool isFocal(const Fill& fill)
{
    return fill.kind == FillKind::FocalGradient;
}

bool isGradient(const Fill& fill)
{
    return fill.kind == FillKind::LinearGradient || fill.kind == FillKind::RadialGradient || isFocal(fill);
}

bool isBitmap(const Fill& fill)
{
    return static_cast<uint8_t>(fill.kind) >= 0x40;
}

bool fillHasAlpha(const Fill& fill)
{
    if (fill.kind == FillKind::Solid)
        return fill.color.a != 255;
    return std::any_of(fill.stops.begin(), fill.stops.end(), [](const Stop& s) { return s.color.a != 255; });
}

void writeColor(ByteWriter& out, const swf::Rgba& color, int version)
{
    if (version >= 3)
        out.rgba(color);
    else
        out.rgb(color);
}

void writeFill(ByteWriter& out, const Fill& fill, int version)
{
    out.u8(static_cast<uint8_t>(fill.kind));
    if (fill.kind == FillKind::Solid) {
        writeColor(out, fill.color, version);
    } else if (isGradient(fill)) {
        out.matrix(fill.matrix);
        out.ub(fill.spread, 2);
        out.ub(fill.interpolation, 2);
        out.ub(static_cast<uint32_t>(std::min<size_t>(fill.stops.size(), 15)), 4);
        for (size_t i = 0; i < fill.stops.size() && i < 15; ++i) {
            out.u8(fill.stops[i].ratio);
            writeColor(out, fill.stops[i].color, version);
        }
        if (isFocal(fill))
            out.fixed8(fill.focalPoint);
    } else if (isBitmap(fill)) {
        out.u16(fill.bitmapId);
        out.matrix(fill.matrix);
    }
}

void writeLine(ByteWriter& out, const Line& line, int version)
{
    out.u16(static_cast<uint16_t>(twips(line.width)));
    if (version < 4) {
        writeColor(out, line.color, version);
        return;
    }
    out.ub(line.startCap, 2);
    out.ub(line.join, 2);
    out.ub(line.fill.has_value(), 1);
    out.ub(line.noHScale, 1);
    out.ub(line.noVScale, 1);
    out.ub(line.pixelHinting, 1);
    out.ub(0, 5);
    out.ub(line.noClose, 1);
    out.ub(line.endCap, 2);
    if (line.join == 2)
        out.fixed8(line.miterLimit);
    if (line.fill)
        writeFill(out, *line.fill, version);
    else
        out.rgba(line.color);
}

void writeStyleArrays(ByteWriter& out, const std::vector<Fill>& fills, const std::vector<Line>& lines, int version)
{
    size_t fillCount = fills.size();
    if (fillCount >= 0xFF && version >= 2) {
        out.u8(0xFF);
        out.u16(static_cast<uint16_t>(fillCount));
    } else {
        fillCount = std::min<size_t>(fillCount, 0xFF);
        out.u8(static_cast<uint8_t>(fillCount));
    }
    for (size_t i = 0; i < fillCount; ++i)
        writeFill(out, fills[i], version);

    if (lines.size() >= 0xFF) {
        out.u8(0xFF);
        out.u16(static_cast<uint16_t>(lines.size()));
    } else {
        out.u8(static_cast<uint8_t>(lines.size()));
    }
    for (const Line& line : lines)
        writeLine(out, line, version);
}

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
        int bits = std::max(2, signedBits({ d[0], d[1], d[2], d[3] }));
        if (bits > MaxEdgeBits) {
            // Halve the curve (de Casteljau at t = 0.5) until each half fits.
            int32_t c1x = (m_x + cx) / 2, c1y = (m_y + cy) / 2;
            int32_t c2x = (cx + x) / 2, c2y = (cy + y) / 2;
            int32_t mx = (c1x + c2x) / 2, my = (c1y + c2y) / 2;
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

Fill Fill::solid(swf::Rgba color)
{
    Fill fill;
    fill.color = color;
    return fill;
}

Fill Fill::linear(std::vector<Stop> stops, swf::Matrix matrix)
{
    Fill fill;
    fill.kind = FillKind::LinearGradient;
    fill.stops = std::move(stops);
    fill.matrix = matrix;
    return fill;
}

Fill Fill::radial(std::vector<Stop> stops, swf::Matrix matrix)
{
    Fill fill = linear(std::move(stops), matrix);
    fill.kind = FillKind::RadialGradient;
    return fill;
}

Fill Fill::focal(std::vector<Stop> stops, double focalPoint, swf::Matrix matrix)
{
    Fill fill = linear(std::move(stops), matrix);
    fill.kind = FillKind::FocalGradient;
    fill.focalPoint = focalPoint;
    return fill;
}

Fill Fill::bitmap(uint16_t bitmapId, swf::Matrix matrix, FillKind kind)
{
    Fill fill;
    fill.kind = kind;
    fill.bitmapId = bitmapId;
    fill.matrix = matrix;
    return fill;
}

bool Line::needsLineStyle2() const
{
    return startCap != 0 || endCap != 0 || join != 0 || noHScale || noVScale || pixelHinting || noClose
        || fill.has_value();
}

ShapeBuilder ShapeBuilder::filledRectangle(double x, double y, double width, double height, swf::Rgba color)
{
    ShapeBuilder shape;
    shape.fill(Fill::solid(color)).rectangle(x, y, width, height);
    return shape;
}

uint16_t ShapeBuilder::addFill(const Fill& fill)
{
    m_groups.back().fills.push_back(fill);
    return static_cast<uint16_t>(m_groups.back().fills.size());
}

uint16_t ShapeBuilder::addLine(const Line& line)
{
    m_groups.back().lines.push_back(line);
    return static_cast<uint16_t>(m_groups.back().lines.size());
}

ShapeBuilder& ShapeBuilder::newStyles()
{
    m_groups.push_back({});
    m_pendingGroup = static_cast<int>(m_groups.size()) - 1;
    return *this;
}

ShapeBuilder& ShapeBuilder::select(uint16_t fill0, uint16_t fill1, uint16_t line)
{
    m_pendingFill0 = fill0;
    m_pendingFill1 = fill1;
    m_pendingLine = line;
    return *this;
}

ShapeBuilder& ShapeBuilder::fill(const Fill& fill, std::optional<Line> line)
{
    uint16_t fillIndex = addFill(fill);
    uint16_t lineIndex = line ? addLine(*line) : 0;
    return select(0, fillIndex, lineIndex);
}

ShapeBuilder ShapeBuilder::glyph()
{
    ShapeBuilder shape;
    shape.fill(Fill::solid({}));
    return shape;
}

swf::Rect ShapeBuilder::edgeBounds() const
{
    return m_hasPoints ? m_edgeBounds : swf::Rect {};
}

ShapeBuilder& ShapeBuilder::stroke(const Line& line)
{
    return select(0, 0, addLine(line));
}

void ShapeBuilder::includePoint(int32_t x, int32_t y)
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

void ShapeBuilder::flushStyleChange(bool withMove, int32_t x, int32_t y)
{
    bool pendingStyles = m_pendingFill0 || m_pendingFill1 || m_pendingLine;
    if (!withMove && !pendingStyles && m_pendingGroup < 0)
        return;
    Record record;
    record.hasMove = withMove;
    record.x = x;
    record.y = y;
    record.fill0 = m_pendingFill0;
    record.fill1 = m_pendingFill1;
    record.line = m_pendingLine;
    record.newGroup = m_pendingGroup;
    m_records.push_back(record);
    m_pendingFill0.reset();
    m_pendingFill1.reset();
    m_pendingLine.reset();
    m_pendingGroup = -1;
}

ShapeBuilder& ShapeBuilder::moveToTwips(int32_t x, int32_t y)
{
    flushStyleChange(true, x, y);
    m_penX = x;
    m_penY = y;
    includePoint(x, y);
    return *this;
}

ShapeBuilder& ShapeBuilder::lineToTwips(int32_t x, int32_t y)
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

ShapeBuilder& ShapeBuilder::curveToTwips(int32_t controlX, int32_t controlY, int32_t x, int32_t y)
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

ShapeBuilder& ShapeBuilder::moveTo(double x, double y)
{
    return moveToTwips(twips(x), twips(y));
}

ShapeBuilder& ShapeBuilder::lineTo(double x, double y)
{
    return lineToTwips(twips(x), twips(y));
}

ShapeBuilder& ShapeBuilder::curveTo(double controlX, double controlY, double x, double y)
{
    return curveToTwips(twips(controlX), twips(controlY), twips(x), twips(y));
}

ShapeBuilder& ShapeBuilder::rectangle(double x, double y, double width, double height)
{
    return polygon({ { x, y }, { x + width, y }, { x + width, y + height }, { x, y + height } });
}

ShapeBuilder& ShapeBuilder::polygon(const std::vector<std::pair<double, double>>& points)
{
    if (points.empty())
        return *this;
    moveTo(points.front().first, points.front().second);
    for (size_t i = 1; i < points.size(); ++i)
        lineTo(points[i].first, points[i].second);
    return lineTo(points.front().first, points.front().second);
}

ShapeBuilder& ShapeBuilder::forceVersion(int version)
{
    m_forcedVersion = std::clamp(version, 1, 4);
    return *this;
}

ShapeBuilder& ShapeBuilder::bounds(const swf::Rect& twipBounds)
{
    m_boundsOverride = twipBounds;
    return *this;
}

ShapeBuilder& ShapeBuilder::scalingFlags(bool nonScaling, bool scaling)
{
    m_scalingFlags = std::pair { nonScaling, scaling };
    return *this;
}

int ShapeBuilder::requiredVersion() const
{
    int version = 1;
    if (m_groups.size() > 1)
        version = 2;
    for (const Group& group : m_groups) {
        if (group.fills.size() >= 0xFF || group.lines.size() >= 0xFF)
            version = std::max(version, 2);
        for (const Fill& fill : group.fills) {
            if (fillHasAlpha(fill))
                version = std::max(version, 3);
            if (isFocal(fill) || fill.stops.size() > 8)
                version = 4;
        }
        for (const Line& line : group.lines) {
            if (line.color.a != 255)
                version = std::max(version, 3);
            if (line.needsLineStyle2())
                version = 4;
        }
    }
    if (m_scalingFlags)
        version = 4;
    return version;
}

int ShapeBuilder::version() const
{
    return m_forcedVersion ? *m_forcedVersion : requiredVersion();
}

std::vector<uint8_t> ShapeBuilder::tagBody(uint16_t id) const
{
    const int shapeVersion = version();
    double widestLine = 0;
    bool anyNonScaling = false, anyScaling = false;
    for (const Group& group : m_groups) {
        for (const Line& line : group.lines) {
            widestLine = std::max(widestLine, line.width);
            (line.noHScale || line.noVScale ? anyNonScaling : anyScaling) = true;
        }
    }
    swf::Rect edgeBounds = m_hasPoints ? m_edgeBounds : swf::Rect {};
    int32_t halfLine = twips(widestLine / 2);
    swf::Rect bounds = m_boundsOverride.value_or(swf::Rect { edgeBounds.xMin - halfLine, edgeBounds.xMax + halfLine,
        edgeBounds.yMin - halfLine, edgeBounds.yMax + halfLine });

    ByteWriter out;
    out.u16(id);
    out.rect(bounds);
    if (shapeVersion >= 4) {
        out.rect(m_boundsOverride.value_or(edgeBounds));
        auto [nonScaling, scaling] = m_scalingFlags.value_or(std::pair { anyNonScaling, anyScaling });
        out.u8(static_cast<uint8_t>((nonScaling ? 2 : 0) | (scaling ? 1 : 0)));
    }

    writeStyleArrays(out, m_groups[0].fills, m_groups[0].lines, shapeVersion);
    writeRecords(out, unsignedBits(static_cast<uint32_t>(m_groups[0].fills.size())),
        unsignedBits(static_cast<uint32_t>(m_groups[0].lines.size())), shapeVersion);
    return out.take();
}

std::vector<uint8_t> ShapeBuilder::glyphShape() const
{
    // A font's SHAPE: no style arrays, one implied fill style and no lines.
    ByteWriter out;
    writeRecords(out, 1, 0, 1);
    return out.take();
}

void ShapeBuilder::writeRecords(ByteWriter& out, int fillBits, int lineBits, int shapeVersion) const
{
    out.ub(static_cast<uint32_t>(fillBits), 4);
    out.ub(static_cast<uint32_t>(lineBits), 4);

    EdgeWriter edges(out);
    for (const Record& record : m_records) {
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
            auto fits = [&](std::optional<uint16_t> index, int bits) {
                return !index || unsignedBits(*index) <= bits;
            };
            bool newStyles = record.newGroup >= 0;
            bool split = newStyles
                && !(fits(record.fill0, fillBits) && fits(record.fill1, fillBits) && fits(record.line, lineBits));
            auto writeRecord = [&](bool withNewStyles, bool withRest) {
                bool move = withRest && record.hasMove;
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
                    int bits = signedBits({ record.x, record.y });
                    out.ub(static_cast<uint32_t>(bits), 5);
                    out.sb(record.x, bits);
                    out.sb(record.y, bits);
                    edges.moveTo(record.x, record.y);
                }
                if (fill0)
                    out.ub(*fill0, fillBits);
                if (fill1)
                    out.ub(*fill1, fillBits);
                if (line)
                    out.ub(*line, lineBits);
                if (withNewStyles) {
                    const Group& group = m_groups[static_cast<size_t>(record.newGroup)];
                    writeStyleArrays(out, group.fills, group.lines, shapeVersion);
                    fillBits = unsignedBits(static_cast<uint32_t>(group.fills.size()));
                    lineBits = unsignedBits(static_cast<uint32_t>(group.lines.size()));
                    out.ub(static_cast<uint32_t>(fillBits), 4);
                    out.ub(static_cast<uint32_t>(lineBits), 4);
                }
            };
            if (split) {
                writeRecord(true, false);
                if (record.hasMove || record.fill0 || record.fill1 || record.line)
                    writeRecord(false, true);
            } else {
                writeRecord(newStyles, true);
            }
            break;
        }
        }
    }
    out.ub(0, 6); // EndShapeRecord
    out.align();
}

} // namespace swfbuilder
