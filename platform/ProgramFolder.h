#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The folder of the running program (the target of /proc/self/exe): absolute,
// with no trailing slash unless it is "/" itself. The programs find the files
// they install next to themselves through it.
QString programFolder();

// Where the programs find what lies next to them and the shared libraries:
// the running program's folder and the system folder (GetSystemDirectory) in
// the programs; a test's own folders in tests.
class FolderService {
public:
    virtual ~FolderService() = default;
    virtual QString programFolder() = 0;
    virtual QString systemFolder() = 0;
};

// Whether this user can create files in folder: tried, not guessed from the
// permission bits, so that a read-only medium and privileges count.
bool isWritableFolder(const QString& folder);

// Where this user keeps the programs' own files when the program folder is
// not theirs to write: $XDG_DATA_HOME/vantor, normally ~/.local/share/vantor.
// Absolute, no trailing slash; not created here.
QString userDataFolder();

// The program's command line as the programs expect it: the arguments after
// the program name joined with single spaces, then every double quote removed.
// Nothing else is parsed, so two file names become one path with a space.
QString commandLineArguments(const QStringList& argv);

} // namespace platform
