#pragma once

#include <cstdint>

namespace swf {

// DefineEditText: a text field, its initial text and its variable binding.
struct EditTextDefinition {
    uint16_t id = 0;
};

} // namespace swf
