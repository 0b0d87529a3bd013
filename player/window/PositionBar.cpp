/*
 * Turns the movie's frame position into the time caption and the progress image's width, and turns
 * presses on the time label into seeks. The update timer's tick moves the movie for Transport's
 * fast modes, then refreshes. A mouse-down stops the timer and stores in Transport whether the
 * movie was playing. Moves seek only while the left button is held. A mouse-up restarts the timer
 * and lets Transport's Resum restore playing.
 */
#include "player/window/PositionBar.h"

#include "platform/BankersRound.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "player/components/FlashControl.h"
#include "player/window/Transport.h"

#include <algorithm>
#include <limits>

namespace vantor {

namespace {

// Rounds toward negative infinity, where C++ division truncates toward zero: floorDiv(-7, 12) gets
// q = 0 and a nonzero remainder with differing signs, so it returns -1. The divisor must be
// nonzero; both callers pass constants.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Frame arithmetic runs in 64 bits; the control takes 32-bit frame numbers.
int32_t clampFrame(int64_t frame)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(frame, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// Frame 1439 gives played 1440, which is 120 seconds, so "2:00". Frame -13 gives played -12,
// seconds -1, minutes -1, so "-1:59". Flooring keeps the seconds field within 0..59. The total
// length goes through the same +1.
QString TimeText(int32_t frame)
{
    // The position counts frame n as n + 1 frames played.
    const int64_t played = int64_t { frame } + 1;
    const int64_t seconds = floorDiv(played, PositionBar::FramesPerSecond);
    const int64_t minutes = floorDiv(seconds, 60);
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds - 60 * minutes, 2, 10, QLatin1Char('0'));
}

PositionBar::PositionBar(FlashControl& swf, platform::Label& lblTime, platform::Image& imgBar, platform::Timer& tmrUpdate,
                         Transport& transport, std::function<void(const QString&)> status)
    : m_swf(swf)
    , m_lblTime(lblTime)
    , m_imgBar(imgBar)
    , m_tmrUpdate(tmrUpdate)
    , m_transport(transport)
    , m_status(std::move(status))
{
}

void PositionBar::Update()
{
    m_lblTime.setCaption(TimeText(m_swf.CurrentFrame()) + QLatin1Char('/') + TimeText(m_swf.TotalFrames()));

    const int32_t current = m_swf.CurrentFrame();
    const int32_t total = m_swf.TotalFrames();
    if (total == 0)
        return; // the bar keeps its width
    // For example, current 50, total 200 and a 300-pixel label give 75. A half rounds to even.
    const int64_t width = platform::bankersRound(double(current) / double(total) * m_lblTime.width());
    // A negative current frame gives a negative width, and this guard skips the resize.
    if (width < 0 || width > std::numeric_limits<int>::max())
        return; // a width the bar cannot take leaves it as it was
    m_imgBar.resize(static_cast<int>(width), m_imgBar.height());
}

void PositionBar::tick()
{
    // FastDir is ±1, so each tick moves FastStep (50) frames. The sum is formed in 64 bits, so a
    // frame near the int32 limit cannot overflow before the clamp. A rewind from frame 30 asks for
    // frame -20.
    if (m_transport.FastDir != 0)
        m_swf.GotoFrame(clampFrame(int64_t { m_swf.CurrentFrame() } + int64_t { Transport::FastStep } * m_transport.FastDir));
    Update();
    // In a fast mode the status keeps the text Transport wrote.
    if (m_transport.FastDir == 0)
        m_status(m_swf.Playing() ? QStringLiteral("Воспроизведение") : QStringLiteral("Остановлено"));
}

void PositionBar::seek(int x)
{
    const int width = m_lblTime.width();
    if (width == 0)
        return; // a bar without width has no position to seek to
    // Maps x across the label's width onto the total: x 150 of 300 with 1000 frames goes to frame
    // 500. A drag past either edge gives a frame outside 0..total, limited only to the int32
    // range.
    m_swf.GotoFrame(clampFrame(platform::bankersRound(double(x) / width * m_swf.TotalFrames())));
}

void PositionBar::lblTime_MouseDown(Qt::MouseButtons button, int x)
{
    if (button != Qt::LeftButton)
        return;
    // Ticks would move the movie and overwrite the status during the seek.
    m_tmrUpdate.setEnabled(false);
    // Read back by Transport::Resum at mouse-up.
    m_transport.WasPlaying = m_swf.Playing();
    m_status(QStringLiteral("Поиск..."));
    seek(x);
    Update();
}

void PositionBar::lblTime_MouseMove(Qt::MouseButtons buttons, int x)
{
    // Seeks only with the left button alone; left plus another button only refreshes.
    if (buttons == Qt::LeftButton)
        seek(x);
    Update();
}

void PositionBar::lblTime_MouseUp()
{
    m_tmrUpdate.setEnabled(true);
    m_transport.Resum();
}

void PositionBar::lblTime_DblClick()
{
    // The same as a mouse-down without the seek; the timer stays off until a mouse-up re-enables
    // it.
    m_tmrUpdate.setEnabled(false);
    m_transport.WasPlaying = m_swf.Playing();
    m_status(QStringLiteral("Поиск..."));
    Update();
}

} // namespace vantor
