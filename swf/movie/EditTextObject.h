#pragma once

#include "swf/format/EditTextDefinition.h"
#include "swf/movie/CharacterObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace swf {

// What the renderer keeps per text field (its laid-out text). The field owns
// it so that it lives and dies with the instance; the render layer derives
// from this and is its only user.
class TextFieldRenderSlot {
public:
    virtual ~TextFieldRenderSlot() = default;
};

// A text field: the definition gives its box, fonts and initial text; the
// text it shows changes through scripts and its variable binding.
class EditTextObject final : public CharacterObject<DisplayObject::Kind::EditText, EditTextDefinition> {
public:
    explicit EditTextObject(std::shared_ptr<const EditTextDefinition> field) : CharacterObject(std::move(field))
    {
        if (definitionPtr() && definition().initialText)
            m_text = *definition().initialText;
    }

    // In the movie's string encoding, as scripts hold strings.
    const std::string& text() const { return m_text; }
    // Returns whether the text changed.
    bool setText(std::string text)
    {
        if (text == m_text)
            return false;
        m_text = std::move(text);
        ++m_textRevision;
        return true;
    }
    // Grows with every change of the text, so that what was laid out for an
    // earlier text is known to be stale.
    uint64_t textRevision() const { return m_textRevision; }

    // Set once the field has taken its variable's value or given the
    // variable its initial text.
    bool variableBound = false;

    // Filled and read by the renderer only; a field drawn again with the
    // same text reuses it.
    mutable std::unique_ptr<TextFieldRenderSlot> renderSlot;

private:
    std::string m_text;
    uint64_t m_textRevision = 0;
};

} // namespace swf
