#include "swf/render/TextFieldContent.h"

#include "swf/format/TextEncoding.h"
#include "swf/render/HtmlText.h"

#include <algorithm>

namespace swf {

namespace {

// Bytes of text read at most: plain text needs at most four bytes per
// character kept; HTML spends more on its tags.
constexpr size_t maxPlainBytes = 4 * TextFieldLayout::maxCharacters;
constexpr size_t maxHtmlBytes = 16 * TextFieldLayout::maxCharacters;

// The first `limit` bytes, not cutting a UTF-8 sequence in two.
std::string_view prefix(std::string_view text, size_t limit, int version)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    if (version >= 6) {
        while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
            --end;
    }
    return text.substr(0, end);
}

// "\r\n" and "\r" become '\n'.
std::u32string withLineBreaks(std::u32string text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r') {
            out += U'\n';
            if (i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

TextStyle baseTextStyle(const EditTextDefinition& field)
{
    TextStyle style;
    style.size = field.fontHeight;
    if (field.textColor)
        style.color = *field.textColor;
    if (field.usesEmbeddedGlyphs()) {
        style.font = field.font;
    } else {
        style.deviceFace = field.font && !field.font->name.empty() ? field.font->name : "_serif";
        style.bold = field.font && field.font->bold;
        style.italic = field.font && field.font->italic;
    }
    return style;
}

ParagraphFormat baseParagraphFormat(const EditTextDefinition& field)
{
    ParagraphFormat paragraph;
    if (field.layout) {
        paragraph.align = field.layout->align;
        paragraph.leftMargin = field.layout->leftMargin;
        paragraph.rightMargin = field.layout->rightMargin;
        paragraph.indent = field.layout->indent;
        paragraph.leading = field.layout->leading;
    }
    return paragraph;
}

std::vector<TextRun> textFieldRuns(const EditTextDefinition& field, std::string_view text, int version)
{
    const TextStyle style = baseTextStyle(field);
    const ParagraphFormat paragraph = baseParagraphFormat(field);
    size_t limit = TextFieldLayout::maxCharacters;
    if (field.maxLength)
        limit = std::min<size_t>(limit, *field.maxLength);

    std::vector<TextRun> runs;
    if (field.html) {
        const std::u32string source = decodeMovieString(prefix(text, maxHtmlBytes, version), version);
        runs = parseHtmlText(source, style, paragraph, limit);
    } else {
        std::u32string plain = withLineBreaks(decodeMovieString(prefix(text, maxPlainBytes, version), version));
        if (plain.size() > limit)
            plain.resize(limit);
        runs.push_back({ std::move(plain), style, paragraph });
    }
    if (field.password) {
        for (TextRun& run : runs)
            std::replace_if(run.text.begin(), run.text.end(), [](char32_t c) { return c != U'\n'; }, U'*');
    }
    if (runs.empty())
        runs.push_back({ {}, style, paragraph });
    return runs;
}

TextFieldBox textFieldBox(const EditTextDefinition& field)
{
    TextFieldBox box;
    box.bounds = field.bounds;
    box.wordWrap = field.wordWrap;
    box.multiline = field.multiline;
    box.autoSize = field.autoSize;
    box.anchor = field.layout ? field.layout->align : TextAlign::Left;
    if (box.anchor == TextAlign::Justify)
        box.anchor = TextAlign::Left;
    return box;
}

} // namespace swf
