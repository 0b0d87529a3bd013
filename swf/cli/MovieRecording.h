#pragma once

#include "swf/cli/RenderOptions.h"
#include "swf/cli/RenderStatus.h"

namespace swf {

// --video: plays the movie tick by tick and encodes each tick's picture and
// sound. The whole movie ends after its main timeline's last frame, or when
// that timeline stays stopped for a second with no sound playing, or at
// --max-seconds; --frames A-B records those ticks. Shows a progress line
// when standard error is a terminal.
RenderStatus recordMovie(const RenderOptions& options);

} // namespace swf
