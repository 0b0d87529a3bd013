#include "swf/format/ShapeTags.h"

#include "swf/format/BitReader.h"
#include "swf/format/RecordReaders.h"
#include "swf/format/ShapeRecordReader.h"
#include "swf/format/TagCodes.h"
#include "swf/format/TagHandlers.h"

#include <memory>

namespace swf {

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
    ShapeRecordReader records(reader, version, shape.groups);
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
