#pragma once

#include "swf/control/Clipboard.h"
#include "swf/control/InputEvents.h"
#include "swf/movie/EditTextObject.h"
#include "swf/movie/SpriteObject.h"

namespace swf {

class ActionInterpreter;

// The keys held with a key press that change what it does.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
};

// What the keyboard and the mouse do to the text field with the focus: the
// caret and selection keys, typing (within maxChars and restrict), deleting,
// Enter in multiline fields, and the clipboard (no copying out of password
// fields). Fields that take no typing still select and copy. After a change
// of the text the field's variable takes it and onChanged runs.
class FieldEditor {
public:
    FieldEditor(ActionInterpreter& vm, Clipboard& clipboard) : m_vm(vm), m_clipboard(&clipboard) { }
    void setClipboard(Clipboard& clipboard) { m_clipboard = &clipboard; }

    // Returns whether the field used the key (the movie sees it anyway).
    // onScroller runs when the key scrolled the field.
    bool key(EditTextObject& field, SpriteObject& timeline, const KeyPressed& key, KeyModifiers modifiers);
    // The wheel turned over the field: `delta` lines, up positive.
    void wheel(EditTextObject& field, SpriteObject& timeline, int delta);

    // A press at a point of the field's own twips: the caret goes there
    // (the selection grows to it with Shift); a double click selects the
    // word there.
    void press(EditTextObject& field, double x, double y, bool extend, bool doubleClick);
    // The mouse moved with the button held after a press in the field.
    void drag(EditTextObject& field, double x, double y);

    // Caret blinking, called once a frame.
    void blink(EditTextObject& field, double frameRate);

private:
    bool edit(EditTextObject& field, SpriteObject& timeline, const KeyPressed& key, KeyModifiers modifiers);
    void moveCaret(EditTextObject& field, size_t to, bool extend);
    void replaceSelection(EditTextObject& field, SpriteObject& timeline, std::u32string_view text);
    // Scrolls the field so that the caret stands inside its box.
    void showCaret(EditTextObject& field);

    ActionInterpreter& m_vm;
    Clipboard* m_clipboard;
    int m_blinkFrames = 0;
};

} // namespace swf
