#pragma once

#include <QString>

namespace vantor {

// Writes the player window's status line, creating the window first if it
// does not exist yet.
void SetStatus(const QString& text);

} // namespace vantor
