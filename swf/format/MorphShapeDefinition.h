#pragma once

#include <cstdint>

namespace swf {

// DefineMorphShape and DefineMorphShape2: a shape between a start and an end
// form, shown at the ratio of the PlaceObject that places it.
struct MorphShapeDefinition {
    uint16_t id = 0;
};

} // namespace swf
