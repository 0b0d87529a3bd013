#include "swf/render/PoolRendering.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace swf {

void renderOnPool(Renderer& renderer, QImage& target, const RenderScene& scene)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        renderer.render(target, scene);
        return;
    }
    QSemaphore done;
    const bool started = pool->tryStart([&] {
        renderer.render(target, scene);
        done.release();
    });
    if (started)
        done.acquire();
    else
        renderer.render(target, scene);
}

void renderFrame(Renderer& renderer, QImage& target, const RenderScene& scene, RenderThreading threading)
{
    if (threading == RenderThreading::PoolTask)
        renderOnPool(renderer, target, scene);
    else
        renderer.render(target, scene);
}

} // namespace swf
