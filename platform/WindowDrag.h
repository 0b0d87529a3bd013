#pragma once

class QWidget;
class QWindow;

namespace platform {

// What DragWindow asks to move the window: the window system's own move in
// the programs; a fake in tests (the offscreen test platform cannot move
// windows, so tests watch this call instead).
class WindowMoveService {
public:
    virtual ~WindowMoveService() = default;
    virtual bool startSystemMove(QWindow* window) = 0;
};

// Lets the user move window's top-level window with the mouse, as a drag on
// the caption would: the skinned player, which has no caption, calls it
// when its title bar area is pressed. A null or hidden window is left alone.
void DragWindow(WindowMoveService& mover, QWidget* window);

} // namespace platform
