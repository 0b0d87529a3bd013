#include "swf/format/ShapeRecords.h"

#include "swf/format/BitReader.h"
#include "swf/format/ShapeRecordReader.h"

namespace swf {

namespace {

Result<std::vector<ShapeStyleGroup>> readGroups(std::span<const uint8_t> shapeWithStyle, int version, bool keepEdges)
{
    BitReader reader(shapeWithStyle);
    std::vector<ShapeStyleGroup> groups;
    ShapeRecordReader records(reader, version, groups);
    if (!keepEdges)
        records.discardEdges();
    SWF_CHECK(records.readStyles());
    SWF_CHECK(records.readRecords());
    return groups;
}

} // namespace

Result<std::vector<ShapeStyleGroup>> readShapeRecords(std::span<const uint8_t> shapeWithStyle, int version)
{
    return readGroups(shapeWithStyle, version, true);
}

Status checkShapeRecords(std::span<const uint8_t> shapeWithStyle, int version)
{
    SWF_CHECK(readGroups(shapeWithStyle, version, false));
    return Ok {};
}

ShapeRecords::ShapeRecords(const ShapeDefinition& definition)
{
    const ShapeRecordBytes& bytes = definition.records;
    if (!bytes.movie || bytes.offset > bytes.movie->size() || bytes.size > bytes.movie->size() - bytes.offset) {
        m_own = &definition.groups;
        return;
    }
    auto read = readShapeRecords(std::span(*bytes.movie).subspan(bytes.offset, bytes.size), definition.version);
    if (read.ok())
        m_read = std::move(*read);
}

} // namespace swf
