#include "swf/format/TagCodes.h"

namespace swf {

std::string tagName(uint16_t code)
{
    switch (code) {
#define SWF_TAG_NAME(name, value, handler, inSprite) \
    case value:                                      \
        return #name;
        SWF_TAG_LIST(SWF_TAG_NAME)
#undef SWF_TAG_NAME
    }
    return "tag " + std::to_string(code);
}

} // namespace swf
