#pragma once

#include "swf/movie/ScriptSlot.h"
#include "swf/movie/SpriteObject.h"
#include "swf/script/Value.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace swf {

// How names (of variables and of instances in target paths) are matched.
// SWF 7 made the language case-sensitive; before, "Score" and "score" are one
// variable. The rule is the movie's, fixed for its whole life: variables keep
// the name as first written, and are found by it under the movie's rule.
struct NameRule {
    bool caseSensitive = false;

    static NameRule forVersion(int version) { return NameRule { version >= 7 }; }
    std::string key(std::string_view name) const;
    bool same(std::string_view a, std::string_view b) const;
};

// The variables of one timeline; any text is a valid name ("zirk!version").
class TimelineVariables final : public ScriptSlot {
public:
    const Value* find(std::string_view name, NameRule rule) const;
    void set(std::string_view name, Value value, NameRule rule);

private:
    struct Entry {
        std::string name;
        Value value;
    };
    std::unordered_map<std::string, Entry> m_entries;
};

// The variables of a timeline, created on first use.
TimelineVariables& variablesOf(SpriteObject& timeline);

} // namespace swf
