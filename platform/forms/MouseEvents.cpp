/*
 * Turns Qt mouse events into form notifications, holding each press back by one event-loop turn so
 * that a double-click arriving straight after it can cancel it.
 */
#include "platform/forms/MouseEvents.h"

#include <QMouseEvent>

namespace platform {

namespace {

bool clicks(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton;
}

} // namespace

void MouseEvents::press(const QMouseEvent& event)
{
    // Any press still held back is sent first, so notifications keep the order they happened in.
    deliverPress();
    m_clickPending = clicks(event.button());
    m_press = Press { event.button(), event.modifiers(), event.position().toPoint() };
    // Queued: for a double-click's second press, doubleClick runs before this and resets m_press,
    // so only dblClick is emitted.
    QMetaObject::invokeMethod(this, &MouseEvents::deliverPress, Qt::QueuedConnection);
}

void MouseEvents::deliverPress()
{
    if (!m_press)
        return;
    const Press press = *m_press;
    m_press.reset();
    emit mouseDown(press.button, press.shift, press.at.x(), press.at.y());
}

void MouseEvents::move(const QMouseEvent& event)
{
    deliverPress();
    const QPoint at = event.position().toPoint();
    emit mouseMove(event.buttons(), event.modifiers(), at.x(), at.y());
}

void MouseEvents::release(const QMouseEvent& event, bool inside)
{
    deliverPress();
    // A click needs a pending left or right press and a release inside the control; a double-click
    // clears the pending flag, so its release gives mouseUp alone.
    const bool clicked = m_clickPending && inside && clicks(event.button());
    m_clickPending = false;
    const QPoint at = event.position().toPoint();
    emit mouseUp(event.button(), event.modifiers(), at.x(), at.y());
    if (clicked)
        emit click();
}

void MouseEvents::doubleClick(const QMouseEvent&)
{
    // The second press of a double-click is not a press and ends in no click.
    m_press.reset();
    m_clickPending = false;
    emit dblClick();
}

} // namespace platform
