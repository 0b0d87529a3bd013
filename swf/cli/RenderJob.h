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

// Mixes the movie's sound of one tick into a buffer of 44,100 Hz
// interleaved stereo, filled with silence beforehand.
using SoundMixer = std::function<void(MoviePlayer& player, std::span<int16_t> interleavedStereo)>;

// Loads the movie as the control does, advances it tick by tick without
// waiting, and writes the pictures asked for, or with --video the
// recording (its sound from `sound`; silence when empty).
RenderStatus runRenderJob(const RenderOptions& options, const SoundMixer& sound = {});

// Shared by the picture and recording jobs.
void printLine(FILE* stream, const QString& line);
void reportError(const QString& message);
// Sets the player up as the options ask and loads the movie; `quit` turns
// true once the movie sends FSCommand quit.
Status loadForRendering(MoviePlayer& player, const RenderOptions& options, bool& quit);
// The movie's frame in pixels, kept within what a picture may be.
QSize frameSizeOf(const Movie& movie);

} // namespace swf
