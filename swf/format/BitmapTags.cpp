#include "swf/format/TagHandlers.h"

namespace swf {

Status readDefineBits(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

Status readJpegTables(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

Status readDefineBitsLossless(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

} // namespace swf
