#pragma once

namespace platform {

// Makes the fonts a Windows system has, and the programs' windows are drawn
// with (Tahoma), available to the program. Debian ships them with Wine in a
// folder fontconfig does not search, so they are registered with Qt here.
// Call once, after the application object exists. Returns whether Tahoma
// can be used.
bool registerSystemFonts();

} // namespace platform
