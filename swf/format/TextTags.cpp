#include "swf/format/TagHandlers.h"

namespace swf {

Status readDefineText(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

} // namespace swf
