#pragma once

#include "platform/forms/MouseEvents.h"

#include <QMouseEvent>

namespace platform {

// A widget of kind Base whose Qt mouse events become the form control's
// notifications in events().
template <typename Base>
class MouseForwarding : public Base {
public:
    using Base::Base;

    MouseEvents* events() { return &m_events; }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_events.press(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { m_events.move(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_events.release(*event, this->rect().contains(event->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { m_events.doubleClick(*event); }

private:
    MouseEvents m_events;
};

} // namespace platform
