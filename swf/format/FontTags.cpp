#include "swf/format/TagHandlers.h"

namespace swf {

Status readDefineFont(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

Status readDefineFont2(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

Status readDefineFontInfo(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

Status readDefineFontName(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

} // namespace swf
