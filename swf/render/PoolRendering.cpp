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
    // The pool's threads may still be counted busy for a moment after work
    // that Qt itself handed them; the task then waits in the queue rather
    // than falling back to the slow way on this thread.
    QSemaphore done;
    pool->start([&] {
        renderer.render(target, scene);
        done.release();
    });
    done.acquire();
}

void renderFrame(Renderer& renderer, QImage& target, const RenderScene& scene, RenderThreading threading)
{
    if (threading == RenderThreading::PoolTask)
        renderOnPool(renderer, target, scene);
    else
        renderer.render(target, scene);
}

} // namespace swf
