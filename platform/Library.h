#pragma once

#include "platform/Result.h"

#include <QString>

#include <memory>

namespace platform {

// LoadLibrary's stand-in on top of the dynamic loader.

struct LibraryModule;
using HMODULE = LibraryModule*;

// Loads a shared library; nullptr on failure (see lastLibraryError).
// A name without a folder is matched without regard to letter case, as on
// Windows, first in programFolder(), then in GetSystemDirectory(); when
// neither holds it, the loader's own search gets the name as given (so
// "libz.so.1" works). A name with a folder ("/") is opened as given.
HMODULE LoadLibrary(const QString& name);

// The same load with its failure as a value: ERROR_MOD_NOT_FOUND when there
// is no such file (no folder holds it and the loader's own search finds none
// either), ERROR_BAD_EXE_FORMAT when the file is there but the loader refuses
// it (another architecture, a missing dependency, not a library at all); the
// description is the loader's reason, naming the file it tried.
Result<HMODULE> openLibrary(const QString& name);

// The address of an exported symbol; nullptr when the module lacks it.
void* GetProcAddress(HMODULE module, const char* name);

bool FreeLibrary(HMODULE module);

// Why the last failed call of this thread failed, for error messages.
QString lastLibraryError();

// A library loaded through the library service, released when this object
// goes.
class LoadedLibrary {
public:
    virtual ~LoadedLibrary() = default;
    // The address of an exported symbol; nullptr when the library lacks it.
    virtual void* symbol(const char* name) const = 0;
};

// Library loading as both programs do it: names in any letter case, the
// program's folder before the system folder (LoadLibrary above). The setup
// program looks for the files it installs the same way, so that what it
// reports as present is what the player will load.
class LibraryService {
public:
    virtual ~LibraryService() = default;
    // The file in folder whose name equals name in any letter case; the empty
    // string when the folder holds none.
    virtual QString findFile(const QString& folder, const QString& name) = 0;
    // Loads the library by name, failing as openLibrary fails.
    virtual Result<std::unique_ptr<LoadedLibrary>> load(const QString& name) = 0;
};

} // namespace platform
