#pragma once

#include <QString>

namespace platform {

// The file in folder whose name equals name regardless of letter case, as the
// programs' components are named on the system they come from ("zLib.DLL",
// "ZLIB.DLL"); an exact match wins over the others, which are taken in sorted
// order. The empty string when the folder holds none.
QString findFileIgnoringCase(const QString& folder, const QString& name);

} // namespace platform
