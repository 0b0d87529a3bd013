#pragma once

#include <QString>

namespace setup {

// Copies source to destination, replacing a file already there. The copy is
// written under a temporary name in the destination's folder and renamed
// into place only when complete, so a program that loads the destination
// meanwhile finds either the old file or the whole new one, never a part.
// Returns the empty string on success, otherwise a description for the log;
// on failure the destination is left as it was.
QString copyIntoPlace(const QString& source, const QString& destination);

} // namespace setup
