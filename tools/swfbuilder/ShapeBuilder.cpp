/*
 * Encodes DefineShape through DefineShape4 bodies, and the bare SHAPE that a font glyph stores.
 * Styles live in groups: m_groups[0] holds the initial arrays, and each newStyles() starts another
 * group and marks the path so the shape records emit that group's arrays at that point. addFill
 * and addLine append to the last group, so the code needs m_groups to hold at least one group. The
 * shape version comes from requiredVersion unless forced, and it decides colour width, line-style
 * format and the extra DefineShape4 header fields.
 */
#include "tools/swfbuilder/ShapeBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"
#include "tools/swfbuilder/ShapeRecordWriter.h"
#include "tools/swfbuilder/StyleFields.h"

#include <algorithm>

namespace swfbuilder {

namespace {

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
    // Every fill type byte of 0x40 or above is treated as a bitmap kind.
    return static_cast<uint8_t>(fill.kind) >= 0x40;
}

// Bitmap fills have no stops, so they never count as having alpha.
bool fillHasAlpha(const Fill& fill)
{
    if (fill.kind == FillKind::Solid)
        return fill.color.a != 255;
    return std::any_of(fill.stops.begin(), fill.stops.end(), [](const Stop& s) { return s.color.a != 255; });
}

// Before DefineShape3, colours are RGB and any alpha is dropped.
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
        writeGradientHeader(out, fill, fill.stops.size());
        // Stops after the fifteenth are not written.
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
    // DefineShape1 to 3 use the plain LINESTYLE of width and colour. DefineShape4 uses LINESTYLE2
    // flags followed by either a fill or an RGBA colour.
    if (version < 4) {
        writeColor(out, line.color, version);
        return;
    }
    writeLineStyle2Flags(out, line);
    if (line.fill)
        writeFill(out, *line.fill, version);
    else
        out.rgba(line.color);
}

void writeStyleArrays(ByteWriter& out, const std::vector<Fill>& fills, const std::vector<Line>& lines, int version)
{
    // The 16-bit fill count exists from DefineShape2 on.
    const size_t fillCount = writeStyleCount(out, fills.size(), version >= 2);
    for (size_t i = 0; i < fillCount; ++i)
        writeFill(out, fills[i], version);
    writeStyleCount(out, lines.size(), true);
    for (const Line& line : lines)
        writeLine(out, line, version);
}

} // namespace

// kind is left at its default, which this factory relies on to be Solid.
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
    // Reuses linear() for the stops and matrix, then overwrites only the kind.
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
    // Any non-default cap, join or flag, or any line fill, needs LINESTYLE2. That forces shape
    // version 4 here and morph version 2.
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
    // Indices are 1-based within the current group: the first fill after newStyles() is 1 again,
    // and 0 means no style.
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
    // The path records the new group's index, so the first call marks group 1.
    m_path.newStyles(static_cast<int>(m_groups.size()) - 1);
    return *this;
}

ShapeBuilder& ShapeBuilder::fill(const Fill& fill, std::optional<Line> line)
{
    uint16_t fillIndex = addFill(fill);
    uint16_t lineIndex = line ? addLine(*line) : 0;
    // Without a line, 0 is passed as the line index, so no line is selected.
    return select(0, fillIndex, lineIndex);
}

ShapeBuilder ShapeBuilder::glyph()
{
    ShapeBuilder shape;
    // The single solid fill makes the edges select fill index 1, which matches the one implied
    // style glyphShape writes with a 1-bit fill index.
    shape.fill(Fill::solid({}));
    return shape;
}

swf::Rect ShapeBuilder::edgeBounds() const
{
    return m_path.bounds();
}

ShapeBuilder& ShapeBuilder::stroke(const Line& line)
{
    return select(0, 0, addLine(line));
}

ShapeBuilder& ShapeBuilder::forceVersion(int version)
{
    // Out-of-range values are clamped, so 7 becomes 4.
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

// Each rule only raises the version. For example, one group with a translucent solid fill and an
// opaque plain line gives 3, and adding a focal gradient or scaling flags gives 4.
int ShapeBuilder::requiredVersion() const
{
    int version = 1;
    if (m_groups.size() > 1)
        version = 2;
    for (const Group& group : m_groups) {
        // At 255 or more styles, the count needs the extended 16-bit form, which requires at least
        // version 2.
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
    // Lines from every group count toward the widest width and the scaling flags, not just the
    // initial group.
    for (const Group& group : m_groups) {
        for (const Line& line : group.lines) {
            widestLine = std::max(widestLine, line.width);
            (line.noHScale || line.noVScale ? anyNonScaling : anyScaling) = true;
        }
    }
    swf::Rect edgeBounds = m_path.bounds();
    int32_t halfLine = twips(widestLine / 2);
    // An override replaces the padded bounds completely; line padding applies only to the computed
    // rectangle.
    swf::Rect bounds = m_boundsOverride.value_or(swf::Rect { edgeBounds.xMin - halfLine, edgeBounds.xMax + halfLine,
        edgeBounds.yMin - halfLine, edgeBounds.yMax + halfLine });

    ByteWriter out;
    out.u16(id);
    out.rect(bounds);
    if (shapeVersion >= 4) {
        // The edge bounds are unpadded; an override is used for both rectangles.
        out.rect(m_boundsOverride.value_or(edgeBounds));
        auto [nonScaling, scaling] = m_scalingFlags.value_or(std::pair { anyNonScaling, anyScaling });
        out.u8(static_cast<uint8_t>((nonScaling ? 2 : 0) | (scaling ? 1 : 0)));
    }

    // Only the initial group is written here. Later groups appear inside the records through the
    // callback in writeRecords.
    writeStyleArrays(out, m_groups[0].fills, m_groups[0].lines, shapeVersion);
    writeRecords(out, unsignedBits(static_cast<uint32_t>(m_groups[0].fills.size())),
        unsignedBits(static_cast<uint32_t>(m_groups[0].lines.size())), shapeVersion);
    return out.take();
}

std::vector<uint8_t> ShapeBuilder::glyphShape() const
{
    // A font's SHAPE: no style arrays, one implied fill style and no lines.
    ByteWriter out;
    // Font shapes have no style arrays: 1 fill bit and 0 line bits are enough to select the
    // implied style, and version 1 keeps the records in the basic format.
    writeRecords(out, 1, 0, 1);
    return out.take();
}

void ShapeBuilder::writeRecords(ByteWriter& out, int fillBits, int lineBits, int shapeVersion) const
{
    // Called at each newStyles() mark. It writes that group's arrays inline and returns the index
    // widths that the records after it must use.
    writeShapeRecords(out, m_path, { fillBits, lineBits }, [&](ByteWriter& styles, int index) {
        const Group& group = m_groups[static_cast<size_t>(index)];
        writeStyleArrays(styles, group.fills, group.lines, shapeVersion);
        return IndexBits { unsignedBits(static_cast<uint32_t>(group.fills.size())),
            unsignedBits(static_cast<uint32_t>(group.lines.size())) };
    });
}

} // namespace swfbuilder
