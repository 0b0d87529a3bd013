#pragma once

#include "platform/Result.h"
#include "player/movie/CreatedFile.h"
#include "player/movie/MovieEnvironment.h"
#include "player/movie/MovieInfo.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QString>

namespace vantor {

// The steps both in-place conversions share: reading the movie to convert,
// and putting the converted file in its place.

// Opens the movie file for reading, shows the reading status and reads its
// header. Succeeds only for a regular file whose Signature on disk is
// fromSignature ("CWS" or "FWS") and that has a body: whatever the open movie's
// record says, only the form the conversion converts from is converted. The
// file is left positioned at the body.
platform::Result<SwfHeader> openMovieToConvert(const MovieEnvironment& env, QFile& movie, const char* fromSignature);

// Starts the converted file (converted names the movie's path): a temporary
// file beside the movie, with the movie's permission bits, that receives the
// header with Signature set to toSignature. Nothing at the movie's path
// changes until replaceMovie; a converted file destroyed before it takes its
// temporary file with it.
platform::Status beginConvertedMovie(QSaveFile& converted, const SwfHeader& header, const char* toSignature);

// Puts the converted file in the movie's place in one rename and keeps the
// backup copy made of the movie for this conversion. On failure the movie
// stays byte for byte as it was, and the temporary file and the backup copy
// are removed: a copy is kept only of a movie that was converted.
platform::Status replaceMovie(QSaveFile& converted, CreatedFile backup);

// Where the movie routines tell why they failed: their callers see only an
// empty path, and the user one fixed text.
Q_DECLARE_LOGGING_CATEGORY(movieLog)

// What an in-place conversion returns to its callers: the movie's path, or
// the empty string when it failed, with the failure's description logged.
QString convertedPath(const MovieInfo& info, const platform::Status& conversion);

} // namespace vantor
