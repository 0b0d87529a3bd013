#pragma once

#include "swf/cli/RenderOptions.h"
#include "swf/control/MoviePlayer.h"

#include <QSize>

#include <cstdio>
#include <functional>
#include <span>

namespace swf {

// Exit statuses of vantor-render.
enum class RenderStatus { Done = 0, Failed = 1, NotAMovie = 2 };

// Loads the movie as the control does, advances it tick by tick without
// waiting, and writes the pictures asked for, or with --video the
// recording.
RenderStatus runRenderJob(const RenderOptions& options);

// Shared by the picture and recording jobs.
void printLine(FILE* stream, const QString& line);
void reportError(const QString& message);
// Sets the player up as the options ask and loads the movie; `quit` turns
// true once the movie sends FSCommand quit.
Status loadForRendering(MoviePlayer& player, const RenderOptions& options, bool& quit);
// The movie's frame in pixels, kept within what a picture may be.
QSize frameSizeOf(const Movie& movie);

} // namespace swf
