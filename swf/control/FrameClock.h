#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace swf {

// Ticks at a frame rate without drifting: each deadline is the previous one
// plus the period, so rounding the timer to milliseconds never accumulates.
// When a tick comes more than a whole period late (a stall, a modal
// dialog), the schedule restarts from now instead of catching up.
class FrameClock : public QObject {
    Q_OBJECT
public:
    explicit FrameClock(QObject* parent = nullptr);

    void start(double framesPerSecond);
    void stop();
    bool isRunning() const { return m_running; }

signals:
    void tick();

private:
    void onTimeout();
    void scheduleNext();

    QTimer m_timer;
    QElapsedTimer m_elapsed;
    int64_t m_periodNs = 0;
    int64_t m_deadlineNs = 0;
    bool m_running = false;
    uint64_t m_epoch = 0; // grows with every start and stop
};

} // namespace swf
