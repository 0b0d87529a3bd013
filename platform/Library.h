#pragma once

#include <QString>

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

// The file LoadLibrary would take for a name without a folder, found in any
// letter case in the same folders; a name with a folder, when it is a file.
// The empty string when neither folder holds it, so that a caller can tell a
// missing library from one that is there but does not load.
QString findLibraryFile(const QString& name);

// The address of an exported symbol; nullptr when the module lacks it.
void* GetProcAddress(HMODULE module, const char* name);

bool FreeLibrary(HMODULE module);

// Why the last failed call of this thread failed, for error messages.
QString lastLibraryError();

} // namespace platform
