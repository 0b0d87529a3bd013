#pragma once

#include <QStringList>

namespace vantor {

// Process entry of the player: computes the program's folders, takes the
// movie path from the command line and opens it (the window appears with it).
void Main(const QStringList& arguments);

} // namespace vantor
