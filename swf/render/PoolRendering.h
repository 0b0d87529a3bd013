#pragma once

#include "swf/render/Renderer.h"

namespace swf {

enum class RenderThreading {
    CallingThread, // paint on the caller's thread
    PoolTask, // paint as a task on QThreadPool::globalInstance(), the caller waiting
};

// Qt 6.4's raster engine hands parts of each large fill to the global thread
// pool unless the painting thread belongs to that pool; on two cores the
// hand-off costs far more than it gains (bench/render_scenes measures both).
// Painting as a pool task turns it off. Re-measure when the Qt version changes.
inline constexpr RenderThreading defaultRenderThreading = RenderThreading::PoolTask;

// Runs renderer.render() on a thread of the global pool and returns when it
// is done, waiting for a pool thread if none is free. A caller that is a
// pool thread itself paints on its own thread.
void renderOnPool(Renderer& renderer, QImage& target, const RenderScene& scene);

// Renders with the chosen threading; what the control and vantor-render use.
void renderFrame(Renderer& renderer, QImage& target, const RenderScene& scene,
    RenderThreading threading = defaultRenderThreading);

} // namespace swf
