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

} // namespace swf
