#pragma once

#include "swf/cli/RenderOptions.h"
#include "swf/cli/RenderStatus.h"

#include <QImage>
#include <QSize>

#include <chrono>
#include <optional>

namespace swf {

class MoviePlayer;

// How long a thumbnail may take to find its frame; scripts that run longer
// are stopped and the thumbnail is given up.
inline constexpr std::chrono::milliseconds thumbnailSearchBudget { 1500 };
// How much movie time is searched for a frame that shows something.
inline constexpr double thumbnailSearchSeconds = 3.0;

// The largest size with the frame's proportions that fits side x side.
QSize fitWithin(QSize frame, int side);

// The first frame within the searched seconds that shows more than the
// background, rendered at the picture's size; the first frame when every
// one is bare. Empty when the budget ran out first.
std::optional<QImage> findRepresentativeFrame(MoviePlayer& player, QSize size, std::chrono::milliseconds budget);

// --thumbnail: loads the movie with no host effects (no trace, FSCommands
// or web addresses), finds its representative frame, and writes it as a PNG
// in one step, so that a movie given up on leaves no file. The process's
// own limits (ThumbnailLimits.h) are the caller's to set.
RenderStatus runThumbnailJob(const RenderOptions& options);

} // namespace swf
