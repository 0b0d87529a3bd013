#pragma once

#include "swf/cli/RenderOptions.h"
#include "swf/control/MoviePlayer.h"
#include "swf/format/Movie.h"

#include <QSize>
#include <QString>

#include <cstdio>

namespace swf {

class ProgressLine;

// What the render, recording and thumbnail jobs share.

// The line in UTF-8 with a line feed, as one write.
void printLine(FILE* stream, const QString& line);
// "vantor-render: <message>" on standard error.
void reportError(const QString& message);

// The movie's frame in pixels, kept within what a picture may be.
QSize frameSizeOf(const Movie& movie);

// Where a single picture goes: --out, or the movie's name with .png in the
// current folder or in the folder --out names.
QString singlePicturePath(const RenderOptions& options);

// Sets the player up as the options ask (trace lines, FSCommands on
// standard error, scale mode, quality), loads the movie and runs its first
// actions. `quit` turns true once the movie sends FSCommand quit; the
// progress line, when given, is cleared before anything is printed.
Status loadForRendering(MoviePlayer& player, const RenderOptions& options, bool& quit, ProgressLine* progress);

} // namespace swf
