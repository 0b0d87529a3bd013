/*
 * A QTimer's timeout is re-emitted as tick, and setEnabled starts it only when it is stopped, so
 * re-enabling keeps its running count.
 */
#include "platform/forms/Timer.h"

namespace platform {

Timer::Timer(int interval, QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool on)
{
    if (!on)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

} // namespace platform
