#include "platform/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void DragWindow(WindowMoveService& mover, QWidget* window)
{
    if (!window)
        return;
    // Child widgets have no native window of their own; the move belongs to
    // the top-level window around them.
    QWidget* topLevel = window->window();
    if (!topLevel->isVisible())
        return;
    if (QWindow* handle = topLevel->windowHandle())
        mover.startSystemMove(handle);
}

} // namespace platform
