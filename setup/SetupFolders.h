#pragma once

#include <QString>

namespace platform {
class FolderService;
}

namespace setup {

// The two libraries the setup program carries and installs.
inline constexpr char PngLibraryName[] = "pnglib.dll";
inline constexpr char ZlibLibraryName[] = "zlib.dll";

// The system folder, where the shared components belong; empty when there is
// none, as when GetSystemDirectoryA fails.
QString GetWinSysPath(platform::FolderService& folders);

// The file fileName in folder. An empty folder gives "/" + fileName, the path
// at the root, as the original program's concatenation did; the callers
// refuse to write there.
QString fileIn(const QString& folder, const QString& fileName);

// The description logged for a check or an installation step that needs the
// system folder when GetWinSysPath finds none.
QString noSystemFolderText();

} // namespace setup
