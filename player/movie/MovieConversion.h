#pragma once

#include "player/movie/MovieEnvironment.h"
#include "player/movie/MovieInfo.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace vantor {

// The steps both in-place conversions share: reading the movie to convert,
// and putting the converted file in its place.

// Opens the movie file for reading, shows the reading status and reads its
// header. Succeeds only for a regular file whose Signature on disk is
// fromSignature ("CWS" or "FWS") and that has a body: whatever the open movie's
// record says, only the form the conversion converts from is converted. The
// file is left positioned at the body.
std::optional<SwfHeader> openMovieToConvert(const MovieEnvironment& env, QFile& movie, const char* fromSignature);

// Starts the converted file (converted names the movie's path): a temporary
// file beside the movie, with the movie's permission bits, that receives the
// header with Signature set to toSignature. Nothing at the movie's path
// changes until replaceMovie; a converted file destroyed before it takes its
// temporary file with it.
bool beginConvertedMovie(QSaveFile& converted, const SwfHeader& header, const char* toSignature);

// Puts the converted file in the movie's place in one rename. On failure the
// movie stays byte for byte as it was, and the temporary file and the backup
// copy made of the movie for this conversion are removed: a copy is kept only
// of a movie that was converted.
bool replaceMovie(QSaveFile& converted, const QString& backupPath);

} // namespace vantor
