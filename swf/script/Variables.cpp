#include "swf/script/Variables.h"

#include <algorithm>
#include <cctype>

namespace swf {

std::string NameRule::key(std::string_view name) const
{
    std::string key(name);
    if (!caseSensitive) {
        std::transform(key.begin(), key.end(), key.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    return key;
}

bool NameRule::same(std::string_view a, std::string_view b) const
{
    if (caseSensitive)
        return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const Value* TimelineVariables::find(std::string_view name, NameRule rule) const
{
    auto it = m_entries.find(rule.key(name));
    return it == m_entries.end() ? nullptr : &it->second.value;
}

void TimelineVariables::set(std::string_view name, Value value, NameRule rule)
{
    auto [it, inserted] = m_entries.try_emplace(rule.key(name), Entry { std::string(name), Value() });
    it->second.value = std::move(value);
}

TimelineVariables& variablesOf(SpriteObject& timeline)
{
    // This layer is the only one that sets the slot, so it always holds
    // TimelineVariables when set.
    if (!timeline.scriptSlot())
        timeline.setScriptSlot(std::make_unique<TimelineVariables>());
    return *static_cast<TimelineVariables*>(timeline.scriptSlot());
}

} // namespace swf
