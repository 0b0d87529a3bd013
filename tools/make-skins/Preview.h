// A sheet that shows the skins as the player will put them together, for a
// person to look at; it is not part of the installed files.
#pragma once

#include <QString>

namespace skins {

// Draws the sheet and writes it as a PNG file. Needs a QGuiApplication for
// the text. Returns false when the file cannot be written.
bool writePreview(const QString& path);

} // namespace skins
