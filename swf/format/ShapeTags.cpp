#include "swf/format/ShapeTags.h"

#include "swf/format/BitReader.h"
#include "swf/format/RecordReaders.h"
#include "swf/format/StyleRecords.h"
#include "swf/format/TagCodes.h"
#include "swf/format/TagHandlers.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace swf {

namespace {

// Pen positions are kept in range: edge deltas are added without bound
// checks in the file, and a long run of large deltas must not overflow.
int32_t clampedAdd(int32_t position, int32_t delta)
{
    int64_t sum = int64_t(position) + delta;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A style index that names no style of the group counts as no style, so
// that users of the definition can index the arrays without checks.
uint16_t checkedIndex(uint32_t index, size_t count)
{
    return index <= count ? static_cast<uint16_t>(index) : 0;
}

struct ShapeReader {
    BitReader& reader;
    int version;
    ShapeDefinition& shape;
    int fillBits = 0;
    int lineBits = 0;
    uint32_t fill0 = 0, fill1 = 0, line = 0;
    int32_t x = 0, y = 0;

    Status readStyles()
    {
        ShapeStyleGroup group;
        SWF_TRY(group.fills, readFillStyles(reader, version));
        SWF_TRY(group.lines, readLineStyles(reader, version));
        SWF_TRY(uint32_t numFillBits, field(reader.ub(4), "fill index bit count"));
        SWF_TRY(uint32_t numLineBits, field(reader.ub(4), "line index bit count"));
        fillBits = static_cast<int>(numFillBits);
        lineBits = static_cast<int>(numLineBits);
        shape.groups.push_back(std::move(group));
        return Ok {};
    }

    void addEdge(ShapeEdge edge)
    {
        const ShapeStyleGroup& group = shape.groups.back();
        edge.fill0 = checkedIndex(fill0, group.fills.size());
        edge.fill1 = checkedIndex(fill1, group.fills.size());
        edge.line = checkedIndex(line, group.lines.size());
        shape.groups.back().edges.push_back(edge);
    }

    // STYLECHANGERECORD after its TypeFlag; false for EndShapeRecord.
    Result<bool> readStyleChange()
    {
        SWF_TRY(uint32_t flags, field(reader.ub(5), "shape record flags"));
        if (flags == 0)
            return false;
        // StateNewStyles exists from DefineShape2 on; DefineShape ignores it.
        const bool newStyles = (flags & 0x10) && version >= 2;
        const bool hasLine = flags & 0x08, hasFill1 = flags & 0x04, hasFill0 = flags & 0x02;
        if (flags & 0x01) {
            SWF_TRY(uint32_t moveBits, field(reader.ub(5), "move bit count"));
            SWF_TRY(x, field(reader.sb(static_cast<int>(moveBits)), "move x"));
            SWF_TRY(y, field(reader.sb(static_cast<int>(moveBits)), "move y"));
        }
        std::optional<uint32_t> newFill0, newFill1, newLine;
        if (hasFill0) {
            SWF_TRY(newFill0, field(reader.ub(fillBits), "fill style 0 index"));
        }
        if (hasFill1) {
            SWF_TRY(newFill1, field(reader.ub(fillBits), "fill style 1 index"));
        }
        if (hasLine) {
            SWF_TRY(newLine, field(reader.ub(lineBits), "line style index"));
        }
        if (newStyles) {
            // The new arrays replace the old ones: indices not given in this
            // record no longer name anything.
            SWF_CHECK(readStyles());
            fill0 = fill1 = line = 0;
        }
        if (newFill0)
            fill0 = *newFill0;
        if (newFill1)
            fill1 = *newFill1;
        if (newLine)
            line = *newLine;
        return true;
    }

    Status readEdge()
    {
        SWF_TRY(uint32_t straight, field(reader.ub(1), "edge type"));
        SWF_TRY(uint32_t bitsField, field(reader.ub(4), "edge bit count"));
        const int bits = static_cast<int>(bitsField) + 2;
        ShapeEdge edge;
        edge.fromX = x;
        edge.fromY = y;
        if (straight) {
            SWF_TRY(uint32_t general, field(reader.ub(1), "line type"));
            int32_t dx = 0, dy = 0;
            if (general) {
                SWF_TRY(dx, field(reader.sb(bits), "line delta x"));
                SWF_TRY(dy, field(reader.sb(bits), "line delta y"));
            } else {
                SWF_TRY(uint32_t vertical, field(reader.ub(1), "line direction"));
                SWF_TRY(int32_t delta, field(reader.sb(bits), "line delta"));
                (vertical ? dy : dx) = delta;
            }
            x = clampedAdd(x, dx);
            y = clampedAdd(y, dy);
        } else {
            SWF_TRY(int32_t controlDx, field(reader.sb(bits), "curve control delta x"));
            SWF_TRY(int32_t controlDy, field(reader.sb(bits), "curve control delta y"));
            SWF_TRY(int32_t anchorDx, field(reader.sb(bits), "curve anchor delta x"));
            SWF_TRY(int32_t anchorDy, field(reader.sb(bits), "curve anchor delta y"));
            edge.curved = true;
            edge.controlX = clampedAdd(x, controlDx);
            edge.controlY = clampedAdd(y, controlDy);
            x = clampedAdd(edge.controlX, anchorDx);
            y = clampedAdd(edge.controlY, anchorDy);
        }
        edge.toX = x;
        edge.toY = y;
        addEdge(edge);
        return Ok {};
    }

    Status readRecords()
    {
        for (;;) {
            SWF_TRY(uint32_t isEdge, field(reader.ub(1), "shape record type"));
            if (isEdge) {
                SWF_CHECK(readEdge());
                continue;
            }
            SWF_TRY(bool more, readStyleChange());
            if (!more)
                return Ok {};
        }
    }
};

} // namespace

Result<ShapeDefinition> readShapeDefinition(std::span<const uint8_t> body, int version)
{
    BitReader reader(body);
    ShapeDefinition shape;
    shape.version = version;
    SWF_TRY(shape.id, field(reader.u16(), "shape id"));
    SWF_TRY(shape.bounds, field(readRect(reader), "shape bounds"));
    shape.edgeBounds = shape.bounds;
    if (version >= 4) {
        SWF_TRY(shape.edgeBounds, field(readRect(reader), "edge bounds"));
        SWF_TRY(uint8_t flags, field(reader.u8(), "shape flags"));
        shape.usesNonScalingStrokes = flags & 0x02;
        shape.usesScalingStrokes = flags & 0x01;
    }
    ShapeReader records { reader, version, shape };
    SWF_CHECK(records.readStyles());
    SWF_CHECK(records.readRecords());
    return shape;
}

Status readDefineShape(TagContext& context, const TagRecord& tag)
{
    int version = 1;
    switch (static_cast<TagCode>(tag.code)) {
    case TagCode::DefineShape2:
        version = 2;
        break;
    case TagCode::DefineShape3:
        version = 3;
        break;
    case TagCode::DefineShape4:
        version = 4;
        break;
    default:
        break;
    }
    SWF_TRY(ShapeDefinition shape, readShapeDefinition(tag.body, version));
    uint16_t id = shape.id;
    defineCharacter(context.movie, id, std::make_shared<const ShapeDefinition>(std::move(shape)));
    return Ok {};
}

} // namespace swf
