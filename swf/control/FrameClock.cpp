#include "swf/control/FrameClock.h"

#include <algorithm>

namespace swf {

FrameClock::FrameClock(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::onTimeout);
}

void FrameClock::start(double framesPerSecond)
{
    double rate = std::clamp(framesPerSecond, 1.0, 1000.0);
    m_periodNs = static_cast<int64_t>(1e9 / rate);
    m_elapsed.start();
    m_deadlineNs = m_periodNs;
    m_running = true;
    ++m_epoch;
    scheduleNext();
}

void FrameClock::stop()
{
    m_running = false;
    ++m_epoch;
    m_timer.stop();
}

void FrameClock::onTimeout()
{
    if (!m_running)
        return;
    uint64_t epoch = m_epoch;
    emit tick();
    // Stopped or restarted by a receiver: that call set the schedule.
    if (!m_running || epoch != m_epoch)
        return;
    m_deadlineNs += m_periodNs;
    int64_t now = m_elapsed.nsecsElapsed();
    if (now - m_deadlineNs > m_periodNs)
        m_deadlineNs = now + m_periodNs;
    scheduleNext();
}

void FrameClock::scheduleNext()
{
    int64_t waitNs = std::max<int64_t>(0, m_deadlineNs - m_elapsed.nsecsElapsed());
    // Rounded up: a timer that fires early would tick before the deadline.
    m_timer.start(static_cast<int>((waitNs + 999'999) / 1'000'000));
}

} // namespace swf
