#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QAction;

namespace vantor {

class FlashControl;

// Play/pause, stop, fast-forward and rewind. Fast modes do not change the
// playing rate: while one is on, every update tick jumps the movie by
// FastStep frames in the direction of FastDir.
class Transport {
public:
    static constexpr int32_t FastStep = 50;

    using StatusLine = std::function<void(const QString&)>;

    Transport(FlashControl& swf, QAction& mnuFFwd, QAction& mnuRwd, StatusLine status);

    void FFwd();
    void Rwd();
    // Leaves any fast mode and restores the playing state remembered last.
    void Resum();
    void Play();
    void Stp();

    int32_t FastDir = 0; // +1 fast-forward, -1 rewind, 0 normal
    bool WasPlaying = false; // what Resum writes back into the control

private:
    FlashControl& m_swf;
    QAction& m_mnuFFwd;
    QAction& m_mnuRwd;
    StatusLine m_status;
};

} // namespace vantor
