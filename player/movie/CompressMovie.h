#pragma once

#include "player/movie/MovieEnvironment.h"
#include "player/movie/MovieInfo.h"

#include <QString>

#include <cstdint>

namespace vantor {

// Converts the uncompressed movie file at info.Path in place to the
// compressed form: its own header marked "CWS" (Version and FileLength
// unchanged), then the body as compress2 at level produces it, after a backup
// copy tagged "uncompressedoriginal". Returns the path, or the empty string on
// failure, which leaves the movie as it was. A file that is not "FWS" on disk,
// has no body, or is longer than FileLength can describe fails before
// anything is written.
QString CompressMovie(const MovieEnvironment& env, const MovieInfo& info, int32_t level);

} // namespace vantor
