#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The actions this engine runs, as (name, code). The one list feeds the
// enum, the names for diagnostics and the interpreter's dispatch. Codes of
// 0x80 and above carry a 16-bit payload length.
#define SWF_ACTION_CODES(X)   \
    X(End, 0x00)              \
    X(NextFrame, 0x04)        \
    X(PreviousFrame, 0x05)    \
    X(Play, 0x06)             \
    X(Stop, 0x07)             \
    X(ToggleQuality, 0x08)    \
    X(StopSounds, 0x09)       \
    X(Pop, 0x17)              \
    X(GetVariable, 0x1C)      \
    X(SetVariable, 0x1D)      \
    X(Trace, 0x26)            \
    X(GotoFrame, 0x81)        \
    X(GetURL, 0x83)           \
    X(ConstantPool, 0x88)     \
    X(WaitForFrame, 0x8A)     \
    X(SetTarget, 0x8B)        \
    X(GoToLabel, 0x8C)        \
    X(Push, 0x96)             \
    X(Jump, 0x99)             \
    X(GetURL2, 0x9A)          \
    X(If, 0x9D)

namespace swf {

enum class ActionCode : uint8_t {
#define SWF_ACTION_ENUM(name, code) name = code,
    SWF_ACTION_CODES(SWF_ACTION_ENUM)
#undef SWF_ACTION_ENUM
};

// The code as a known action, or nothing for codes this engine does not run.
std::optional<ActionCode> actionCodeFrom(uint8_t code);
std::string_view actionName(ActionCode code);

} // namespace swf
