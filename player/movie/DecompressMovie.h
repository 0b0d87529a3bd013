#pragma once

#include "player/movie/MovieInfo.h"

#include <QString>

namespace vantor {

// With headerOnly, writes the header work file of a compressed movie into
// BackupDir (the header marked "FWS" and the first 13 decompressed bytes) and
// returns its full path; the empty string on any failure.
QString DecompressMovie(const MovieInfo& info, bool headerOnly);

} // namespace vantor
