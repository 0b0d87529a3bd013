#pragma once

#include "player/movie/MovieEnvironment.h"
#include "player/movie/MovieInfo.h"

#include <QString>

namespace vantor {

// With headerOnly, writes the header work file of a compressed movie into
// env.backupDir (the header marked "FWS" and the first 13 decompressed bytes) and
// returns its full path; the empty string on any failure.
//
// Without it, converts the compressed movie file at info.Path in place to the
// uncompressed form: its own header marked "FWS", then the inflated body,
// after a backup copy tagged "compressed_original". Returns the path, or the
// empty string on failure, which leaves the movie as it was. A file that is
// not "CWS" on disk or has no body fails before anything is written.
QString DecompressMovie(const MovieEnvironment& env, const MovieInfo& info, bool headerOnly);

} // namespace vantor
