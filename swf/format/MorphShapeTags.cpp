#include "swf/format/TagHandlers.h"

namespace swf {

Status readDefineMorphShape(TagContext& context, const TagRecord& tag)
{
    return skipTag(context, tag);
}

} // namespace swf
