#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The folder of the running program (the target of /proc/self/exe): absolute,
// with no trailing slash unless it is "/" itself. The programs find the files
// they install next to themselves through it.
QString programFolder();

// The program's command line as the programs expect it: the arguments after
// the program name joined with single spaces, then every double quote removed.
// Nothing else is parsed, so two file names become one path with a space.
QString commandLineArguments(const QStringList& argv);

} // namespace platform
