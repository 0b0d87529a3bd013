#pragma once

#include "platform/RegistryHive.h"

#include <QString>

#include <functional>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// The file that holds one root: platformRoot() + "/registry/<root name>.reg".
QString registryFilePath(RegistryRoot root);

// The root's current contents. A missing, unreadable or corrupt file reads
// as an empty registry. Needs no lock: writers replace the file atomically.
RegistryHive readRegistry(RegistryRoot root);

// Reads the root, lets change modify it and, when change returns
// ERROR_SUCCESS and the contents differ, writes them back - all while holding
// the root's lock, so that writers in other threads and programs neither lose
// nor interleave their changes. A corrupt file is renamed to ".corrupt"
// (".corrupt.1", ... when taken) before the new one is written. Returns
// change's result, or ERROR_REGISTRY_IO_FAILED when the file could not be
// locked, read or written.
long updateRegistry(RegistryRoot root, const std::function<long(RegistryHive&)>& change);

} // namespace platform
