#pragma once

#include "swf/movie/SpriteObject.h"
#include "swf/script/Variables.h"

#include <string_view>

namespace swf {

// A variable reference split into the timeline that holds it and its name:
// "/a/b:score", "_root.score", "_level0.zirk!version", "../:x", "a/b" or a
// plain "score" (no target: the current timeline).
struct VariablePath {
    std::string_view target;
    std::string_view name;
    bool hasTarget = false;
};

VariablePath splitVariablePath(std::string_view path);

// Finds the timeline a target path names, in slash ("/a/b", "../c") or dot
// ("_root.a.b", "_parent.c", "this.d") form, starting from `from`. "_level0"
// and "_root" are the main timeline; other levels do not exist. Instance
// names follow the movie's name rule. Null when nothing matches.
SpriteObject* resolveTarget(SpriteObject& from, SpriteObject& root, std::string_view path, NameRule rule);

// The slash-form path of a timeline ("/" for the main one, "/a/b" below it).
std::string targetPathOf(const SpriteObject& timeline);

} // namespace swf
