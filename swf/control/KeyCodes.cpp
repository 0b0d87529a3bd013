#include "swf/control/KeyCodes.h"

#include <Qt>

#include <utility>

namespace swf {

namespace {

// Qt's keys and the codes Flash Player gives them on Windows keyboards.
constexpr std::pair<int, int> qtToFlash[] = { { Qt::Key_Backspace, 8 }, { Qt::Key_Tab, 9 }, { Qt::Key_Backtab, 9 },
    { Qt::Key_Return, 13 }, { Qt::Key_Enter, 13 }, { Qt::Key_Shift, 16 }, { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 18 }, { Qt::Key_Pause, 19 }, { Qt::Key_CapsLock, 20 }, { Qt::Key_Escape, 27 },
    { Qt::Key_Space, 32 }, { Qt::Key_PageUp, 33 }, { Qt::Key_PageDown, 34 }, { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 }, { Qt::Key_Left, 37 }, { Qt::Key_Up, 38 }, { Qt::Key_Right, 39 }, { Qt::Key_Down, 40 },
    { Qt::Key_Insert, 45 }, { Qt::Key_Delete, 46 }, { Qt::Key_NumLock, 144 }, { Qt::Key_ScrollLock, 145 },
    { Qt::Key_Semicolon, 186 }, { Qt::Key_Equal, 187 }, { Qt::Key_Plus, 187 }, { Qt::Key_Comma, 188 },
    { Qt::Key_Minus, 189 }, { Qt::Key_Period, 190 }, { Qt::Key_Slash, 191 }, { Qt::Key_QuoteLeft, 192 },
    { Qt::Key_BracketLeft, 219 }, { Qt::Key_Backslash, 220 }, { Qt::Key_BracketRight, 221 },
    { Qt::Key_Apostrophe, 222 } };

struct NamedKey {
    const char* name;
    KeyStroke stroke;
};

constexpr NamedKey namedKeys[] = { { "Left", { 37, 0 } }, { "Right", { 39, 0 } }, { "Up", { 38, 0 } },
    { "Down", { 40, 0 } }, { "Space", { 32, 32 } }, { "Enter", { 13, 13 } }, { "Escape", { 27, 27 } } };

} // namespace

int flashKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same as their upper-case ASCII codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15)
        return 112 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, flash] : qtToFlash) {
        if (qt == qtKey)
            return flash;
    }
    return 0;
}

std::optional<KeyStroke> keyNamed(const QString& name)
{
    for (const NamedKey& key : namedKeys) {
        if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return key.stroke;
    }
    if (name.size() == 1) {
        char16_t c = name[0].toUpper().unicode();
        if (c >= u'A' && c <= u'Z')
            return KeyStroke { c, c - u'A' + 'a' };
        if (c >= u'0' && c <= u'9')
            return KeyStroke { c, c };
    }
    return std::nullopt;
}

} // namespace swf
