#include "swf/format/TextEncoding.h"

#include <array>

namespace swf {

namespace {

// Windows-1251 bytes 0x80..0xFF; 0x98 is unassigned.
constexpr std::array<char16_t, 128> windows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr char32_t replacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One UTF-8 sequence at text[i]; a malformed or overlong one yields the
// replacement character and moves on by one byte.
char32_t nextUtf8(std::string_view text, size_t& i)
{
    const auto lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return replacement;
    }
    if (text.size() - i < static_cast<size_t>(extra))
        return replacement;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80)
            return replacement;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return replacement;
    i += static_cast<size_t>(extra);
    return c;
}

} // namespace

char32_t windows1251ToUnicode(uint8_t byte)
{
    return byte < 0x80 ? char32_t(byte) : char32_t(windows1251High[byte - 0x80]);
}

std::optional<uint8_t> unicodeToWindows1251(char32_t c)
{
    if (c < 0x80)
        return static_cast<uint8_t>(c);
    for (size_t i = 0; i < windows1251High.size(); ++i) {
        if (windows1251High[i] == c && c != replacement)
            return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

std::u32string decodeMovieString(std::string_view bytes, int version)
{
    std::u32string out;
    out.reserve(bytes.size());
    if (version < 6) {
        for (char byte : bytes)
            out += windows1251ToUnicode(static_cast<uint8_t>(byte));
        return out;
    }
    for (size_t i = 0; i < bytes.size();)
        out += nextUtf8(bytes, i);
    return out;
}

std::string encodeMovieString(std::u32string_view text, int version)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (version < 6)
            out += static_cast<char>(unicodeToWindows1251(c).value_or('?'));
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

} // namespace swf
