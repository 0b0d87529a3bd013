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
// is done. When no pool thread is free, or the caller is one, it paints on
// the calling thread instead of waiting for one.
void renderOnPool(Renderer& renderer, QImage& target, const RenderScene& scene);

// Renders with the chosen threading; what the control and vantor-render use.
void renderFrame(Renderer& renderer, QImage& target, const RenderScene& scene,
    RenderThreading threading = defaultRenderThreading);

} // namespace swf
