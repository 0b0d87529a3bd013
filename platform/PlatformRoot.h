#pragma once

#include <QString>

namespace platform {

// The one folder that holds the stand-ins' shared state: the system folder
// and the registry files. It comes from VANTOR_PLATFORM_ROOT when that is set
// (tests point it at a temporary folder), otherwise from
// $XDG_DATA_HOME/vantor-platform with the XDG default ~/.local/share.
// The folder is created if missing; the path is absolute and carries no
// trailing slash.
QString platformRoot();

} // namespace platform
