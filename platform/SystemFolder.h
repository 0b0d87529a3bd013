#pragma once

#include <QString>

namespace platform {

// The stand-in for the Windows system folder, where the setup program puts
// shared libraries and LoadLibrary looks after the program's own folder:
// platformRoot() + "/system", created if missing, with no trailing slash.
QString GetSystemDirectory();

} // namespace platform
