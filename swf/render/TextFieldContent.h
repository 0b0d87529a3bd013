#pragma once

#include "swf/format/EditTextDefinition.h"
#include "swf/render/TextFieldLayout.h"
#include "swf/render/TextRuns.h"

#include <string_view>
#include <vector>

namespace swf {

// The field's own style and paragraph format, from its definition: the
// embedded font when the field draws with outlines, else the device font
// its font names (Times New Roman, Flash's default, when it names none).
TextStyle baseTextStyle(const EditTextDefinition& field);
ParagraphFormat baseParagraphFormat(const EditTextDefinition& field);

// The styled runs a field shows for its text (bytes in the movie's
// encoding): HTML read for HTML fields, line breaks made '\n', the max
// length applied, '*' for each character of a password. Only the first
// TextFieldLayout::maxCharacters characters are kept; at least one run
// (perhaps empty) carries the field's style.
std::vector<TextRun> textFieldRuns(const EditTextDefinition& field, std::string_view text, int version);

TextFieldBox textFieldBox(const EditTextDefinition& field);

} // namespace swf
