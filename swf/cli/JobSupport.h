#pragma once

#include "swf/cli/RenderOptions.h"
#include "swf/format/Movie.h"

#include <QSize>
#include <QString>

#include <cstdio>

namespace swf {

// What the render and thumbnail jobs share.

// The line in UTF-8 with a line feed, as one write.
void printLine(FILE* stream, const QString& line);
// "vantor-render: <message>" on standard error.
void reportError(const QString& message);

// The movie's frame in pixels, kept within what a picture may be.
QSize frameSizeOf(const Movie& movie);

// Where a single picture goes: --out, or the movie's name with .png in the
// current folder or in the folder --out names.
QString singlePicturePath(const RenderOptions& options);

} // namespace swf
