#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace swf {

// Strings in movies before SWF 6 are in the author's ANSI code page, which
// for the movies this player is made for is Windows-1251 (Cyrillic); from
// SWF 6 on they are UTF-8. Script strings keep the file's bytes; these turn
// them into characters where text is shown or handed to the host.
char32_t windows1251ToUnicode(uint8_t byte);
std::optional<uint8_t> unicodeToWindows1251(char32_t c);

// Malformed UTF-8 gives U+FFFD for each bad byte.
std::u32string decodeMovieString(std::string_view bytes, int version);
// Characters Windows-1251 lacks become '?' in movies before SWF 6.
std::string encodeMovieString(std::u32string_view text, int version);
std::string toUtf8(std::u32string_view text);

} // namespace swf
