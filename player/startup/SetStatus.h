#pragma once

#include <QString>

namespace vantor {

// Writes the player window's status line. It never creates the window: a
// conversion or a header read run without one (a tool, a benchmark) only
// logs its status texts.
void SetStatus(const QString& text);

} // namespace vantor
