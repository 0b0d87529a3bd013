#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>

namespace platform {
class Image;
class Label;
class Timer;
}

namespace vantor {

class FlashControl;
class Transport;

// The position bar of the control bar: lblTime shows the time text and is the
// seek area; imgBar grows with the position. Times count a fixed 12 frames per
// second, whatever the movie's own rate.
class PositionBar {
public:
    static constexpr int32_t FramesPerSecond = 12;

    PositionBar(FlashControl& swf, platform::Label& lblTime, platform::Image& imgBar, platform::Timer& tmrUpdate,
                Transport& transport, std::function<void(const QString&)> status);

    // Refreshes the time text and the progress image.
    void Update();
    // The update timer's tick: steps a fast mode, refreshes, writes the status.
    void tick();

    // lblTime's mouse notifications; x in pixels from the bar's left edge.
    void lblTime_MouseDown(Qt::MouseButtons button, int x);
    void lblTime_MouseMove(Qt::MouseButtons buttons, int x);
    void lblTime_MouseUp();
    void lblTime_DblClick();

private:
    void seek(int x);

    FlashControl& m_swf;
    platform::Label& m_lblTime;
    platform::Image& m_imgBar;
    platform::Timer& m_tmrUpdate;
    Transport& m_transport;
    std::function<void(const QString&)> m_status;
};

// "m:ss" for a frame value, as the time display writes position and length.
QString TimeText(int32_t frame);

} // namespace vantor
