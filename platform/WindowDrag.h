#pragma once

#include "platform/ScopedReplacement.h"

#include <functional>

class QWidget;
class QWindow;

namespace platform {

// Lets the user move window's top-level window with the mouse, as a drag on
// the caption would: the skinned player, which has no caption, calls it
// when its title bar area is pressed. A null or hidden window is left alone.
void DragWindow(QWidget* window);

// What DragWindow asks to move the window: QWindow::startSystemMove unless a
// ScopedWindowMover replaces it (the offscreen test platform cannot move
// windows, so tests watch this call instead).
using WindowMover = std::function<bool(QWindow*)>;

class ScopedWindowMover : public ScopedReplacement<WindowMover> {
public:
    explicit ScopedWindowMover(WindowMover mover);
};

} // namespace platform
