#pragma once

#include "swf/cli/RenderOptions.h"

namespace swf {

// Exit statuses of vantor-render.
enum class RenderStatus { Done = 0, Failed = 1, NotAMovie = 2 };

// Loads the movie as the control does, advances it tick by tick without
// waiting, and writes the pictures asked for.
RenderStatus runRenderJob(const RenderOptions& options);

} // namespace swf
