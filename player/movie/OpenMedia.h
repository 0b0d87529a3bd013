#pragma once

#include <QString>

namespace vantor {

// The one road by which a movie reaches the player: checks the file,
// recognises its header, and on any failure returns the window to the
// welcome state. Progress shows in the status line.
void OpenMedia(const QString& path);

} // namespace vantor
