#pragma once

#include <cstdint>

namespace swf {

// DefineText and DefineText2: static text drawn with glyphs of embedded fonts.
struct TextDefinition {
    uint16_t id = 0;
};

} // namespace swf
