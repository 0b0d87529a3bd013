#pragma once

#include <QString>

namespace vantor {

// A work-file name (no folder) derived from a movie's path: the path with its
// separators turned into "#" and ".swf" removed, "!", the tag, "_", a random
// number in upper-case hexadecimal, and the extension.
QString MakeUniqueName(const QString& path, const QString& tag, const QString& extension);

} // namespace vantor
