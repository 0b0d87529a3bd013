#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QMouseEvent;

namespace platform {

// The mouse notifications of a form control, as the classic toolkit gives
// them: positions in pixels from the control's top-left corner; `button` is
// the button that changed for press and release and the buttons held for a
// move. A click is a press and release with the left or the right button; the
// second press of a double-click arrives as dblClick alone (no press and no
// click follow it), its release as an ordinary release.
//
// Qt delivers that second press as a press followed at once by its
// double-click event, so a press is held back until the event loop runs
// again or another notification arrives; a double-click in between drops it.
class MouseEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The owning control forwards its Qt mouse events here.
    void press(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void release(const QMouseEvent& event, bool inside);
    void doubleClick(const QMouseEvent& event);

signals:
    void mouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
    void click();
    void dblClick();

private:
    struct Press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers shift;
        QPoint at;
    };
    void deliverPress();

    std::optional<Press> m_press;
    bool m_clickPending = false;
};

} // namespace platform
