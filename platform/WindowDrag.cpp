#include "platform/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

WindowMover& mover()
{
    static WindowMover current = [](QWindow* window) { return window->startSystemMove(); };
    return current;
}

} // namespace

void DragWindow(QWidget* window)
{
    if (!window)
        return;
    // Child widgets have no native window of their own; the move belongs to
    // the top-level window around them.
    QWidget* topLevel = window->window();
    if (!topLevel->isVisible())
        return;
    if (QWindow* handle = topLevel->windowHandle())
        mover()(handle);
}

ScopedWindowMover::ScopedWindowMover(WindowMover replacement)
    : ScopedReplacement<WindowMover>(mover(), std::move(replacement))
{
}

} // namespace platform
