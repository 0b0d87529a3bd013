#pragma once

#include "swf/format/EditTextDefinition.h"
#include "swf/movie/CharacterObject.h"

#include <string>

namespace swf {

// A text field: the definition gives its box, fonts and initial text; the
// text it shows changes through scripts and its variable binding.
class EditTextObject final : public CharacterObject<DisplayObject::Kind::EditText, EditTextDefinition> {
public:
    using CharacterObject::CharacterObject;

    // In the movie's string encoding, as scripts hold strings.
    std::string text;
};

} // namespace swf
