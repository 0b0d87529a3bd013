#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// The form timer: fires tick every interval milliseconds while enabled.
// Enabling a running timer leaves its count as it is; disabling drops a tick
// that was due.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int interval, QObject* parent = nullptr);

    int interval() const { return m_timer.interval(); }
    bool enabled() const { return m_timer.isActive(); }
    void setEnabled(bool on);

signals:
    void tick();

private:
    QTimer m_timer;
};

} // namespace platform
