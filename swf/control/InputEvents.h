#pragma once

#include <variant>

namespace swf {

// What the mouse and the keyboard did, as the host reports it. Positions
// are stage pixels (the movie's own coordinates); key codes are those
// movies see (Key.LEFT 37, Key.SPACE 32, Key.ENTER 13...) with the
// character typed, if any.
struct MouseMoved {
    double x = 0, y = 0;
};
struct MousePressed {
    bool doubleClick = false; // the second press of a double click
};
struct MouseReleased { };
struct MouseLeft { };
struct KeyPressed {
    int code = 0;
    int ascii = 0;
};
struct KeyReleased {
    int code = 0;
    int ascii = 0;
};

// The wheel turned: lines to scroll, up positive (3 a notch, as the
// system usually sets it).
struct MouseWheel {
    int delta = 0;
};

using InputEvent = std::variant<MouseMoved, MousePressed, MouseReleased, MouseLeft, KeyPressed, KeyReleased,
    MouseWheel>;

} // namespace swf
