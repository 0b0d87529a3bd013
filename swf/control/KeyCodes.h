#pragma once

#include <QString>

#include <optional>

namespace swf {

// A key as movies see it: Flash's key code (Key.getCode) and the character
// it types (Key.getAscii, 0 for none).
struct KeyStroke {
    int code = 0;
    int ascii = 0;
};

// Flash's key code for a Qt key (Qt::Key_Left gives 37); 0 for keys
// movies have no code for.
int flashKeyCode(int qtKey);

// The keys vantor-render's --key names: Left, Right, Up, Down, Space,
// Enter, Escape, A-Z and 0-9 (letters typed in lower case). Names ignore
// letter case.
std::optional<KeyStroke> keyNamed(const QString& name);

} // namespace swf
