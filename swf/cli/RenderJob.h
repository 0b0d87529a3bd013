#pragma once

#include "swf/cli/RenderOptions.h"
#include "swf/cli/RenderStatus.h"

namespace swf {

// Loads the movie as the control does, advances it tick by tick without
// waiting, and writes the pictures asked for.
RenderStatus runRenderJob(const RenderOptions& options);

} // namespace swf
