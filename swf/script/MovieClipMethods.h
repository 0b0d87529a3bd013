#pragma once

#include "swf/script/ActionInterpreter.h"
#include "swf/script/Builtins.h"

#include <optional>
#include <utility>

namespace swf {

// The groups of MovieClip.prototype's methods, one file each.
void installMovieClipDepths(ActionInterpreter& vm, Builtins& builtins, Object* prototype);
void installMovieClipGeometry(ActionInterpreter& vm, Object* prototype);
void installMovieClipDrawing(ActionInterpreter& vm, Object* prototype);
void installMovieClipLoading(ActionInterpreter& vm, Object* prototype);

// An ActionScript depth (0 is the first script depth) as a display-list
// depth; nothing when it is out of range or not a number.
std::optional<uint16_t> listDepthOf(double depth);

// Defines methods from a table.
inline void defineMethods(ActionInterpreter& vm, Object* object,
    std::span<const std::pair<const char*, NativeFunction>> methods)
{
    for (const auto& [name, function] : methods)
        vm.defineMethod(object, name, function);
}

} // namespace swf
