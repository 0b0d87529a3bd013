#pragma once

#include "swf/control/Clipboard.h"
#include "swf/control/FieldEditing.h"
#include "swf/control/InputEvents.h"
#include "swf/movie/ButtonObject.h"
#include "swf/movie/MovieInstance.h"
#include "swf/movie/StageGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace swf {

class ActionInterpreter;
class EditTextObject;
class ShapeCache;

// Turns the host's mouse and keys into what a movie sees: the buttons'
// states and actions, the clips' mouse and key events, the Key and Mouse
// listeners, and dragging. It follows the buttons' state machine: idle,
// over up, over down and out down, with "track as menu" buttons taking
// presses begun elsewhere.
class InputDispatcher {
public:
    InputDispatcher(MovieInstance& movie, ActionInterpreter& vm, ShapeCache& shapes);

    // Called with every button whose look changes.
    std::function<void(const ButtonObject& button, ButtonTransition transition)> buttonTransition;

    void dispatch(const InputEvent& event);
    // Looks again at what is under the mouse (the stage may have moved
    // under it), as a move to where it is.
    void refreshHover();

    // Whether the pointer over the movie should be the hand (a button or
    // a clip that handles the mouse is under it).
    bool handCursor() const;

    // Where copying and pasting in text fields goes; an own clipboard
    // until the host gives the system's.
    void setClipboard(Clipboard& clipboard) { m_editor.setClipboard(clipboard); }
    // Once a frame: the caret of the focused field blinks.
    void tick(double frameRate);

private:
    // An object the mouse acts on, held only while it lives.
    struct Target {
        DisplayObject* object = nullptr;
        std::weak_ptr<const void> lifetime;
        bool operator==(const Target& other) const { return object == other.object; }
    };

    Target targetUnderMouse();
    bool alive(const Target& target) const;
    bool isMenu(const Target& target) const;
    // Runs the transition's actions and events and moves a button's look.
    void transition(const Target& target, uint16_t condition);
    void moveTo(double x, double y, bool inside);
    void press(bool doubleClick);
    void release();
    void key(const KeyPressed& key);
    void keyUp(const KeyReleased& key);
    // The field under the mouse scrolls (when it lets the wheel), and
    // Mouse listeners hear onMouseWheel.
    void wheel(int delta);
    // A press on a field that takes the focus gives it the focus and puts
    // the caret there; a press elsewhere takes the focus from a field.
    // Returns whether the press fell on such a field.
    bool pressField(bool doubleClick);
    // The focused field as the mouse selects in it, in its own twips.
    std::optional<Point> pointInField(const EditTextObject& field, const SpriteObject& timeline) const;
    KeyModifiers modifiers() const;
    // onKeyDown and onKeyUp of the clip or button with the focus.
    void runFocusedKeyHandler(std::string_view handler);
    // Enter or Space on the focused button or clip: it is pressed and
    // released where it stands, its look and the focus unchanged.
    void pressFocused();

    MovieInstance& m_movie;
    ActionInterpreter& m_vm;
    ShapeCache& m_shapes;
    bool m_inside = false; // the mouse is over the stage
    bool m_down = false;
    Target m_hover; // the object the mouse is over (or, held, the menu button)
    Target m_captured; // the object the press began on
    bool m_capturedOver = false; // the mouse is over the captured object
    MemoryClipboard m_ownClipboard;
    FieldEditor m_editor;
    bool m_selecting = false; // the mouse was pressed in the focused field
};

} // namespace swf
