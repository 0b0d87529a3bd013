/*
 * Tests the position bar, which shows elapsed and total time and lets the user seek with the mouse
 * on the time label, together with the timer tick that drives the playback modes. TimeText turns a
 * frame number into minutes and seconds, and Update writes both times and sizes the Bar piece in
 * proportion. Mouse input on the label maps the x position to a frame, holds the update timer
 * while the button is down and restores the playing state on release. Each test drains the
 * recorded control calls and statuses before comparing them.
 */
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>

#include <limits>

using namespace vantor;

namespace {

class PositionBarTest : public test::PlayerWindowFixture {
protected:
    PositionBar& bar() { return window().controlBar().positionBar(); }
    platform::Label* lblTime() { return &window().controlBar().timeLabel(); }
    // Resizing the time label sets the width that positions and the Bar piece are scaled against.
    void barWidth(int width) { lblTime()->resize(width, lblTime()->height()); }
};

} // namespace

TEST(TimeText, CountsTwelveFramesASecondFromFramePlusOne)
{
    const struct {
        int32_t frame;
        const char* text;
    } cases[] = {
        { 0, "0:00" }, { 11, "0:01" }, { 60, "0:05" }, { 119, "0:10" }, { 707, "0:59" }, { 718, "0:59" },
        { 719, "1:00" }, { 779, "1:05" }, { 7199, "10:00" }, { 8639, "12:00" },
        { std::numeric_limits<int32_t>::max(), "2982616:10" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.frame), QString::fromLatin1(c.text)) << c.frame;
}

TEST_F(PositionBarTest, UpdateShowsTheTimeAndStretchesTheBar)
{
    barWidth(100);
    control().totalFrames = 120;
    control().currentFrame = 0;
    bar().Update();
    EXPECT_EQ(lblTime()->caption(), QStringLiteral("0:00/0:10"));
    EXPECT_EQ(piece(skin::SkinPiece::Bar)->width(), 0);

    control().currentFrame = 60;
    bar().Update();
    EXPECT_EQ(lblTime()->caption(), QStringLiteral("0:05/0:10"));
    // The Bar width is the label width times current over total frames: 100 * 60 / 120 = 50.
    EXPECT_EQ(piece(skin::SkinPiece::Bar)->width(), 50);

    // Without frames the text is still written and the bar keeps its width.
    control().totalFrames = 0;
    control().currentFrame = 30;
    bar().Update();
    // Frame 30 reads (30 + 1) / 12 = 2 seconds, and the bar is left at its previous 50.
    EXPECT_EQ(lblTime()->caption(), QStringLiteral("0:02/0:00"));
    EXPECT_EQ(piece(skin::SkinPiece::Bar)->width(), 50);
}

TEST_F(PositionBarTest, ALeftPressSeeksAndHoldsTheTimerUntilTheRelease)
{
    barWidth(200);
    control().totalFrames = 200;
    control().playing = true;
    mouse(lblTime(), QEvent::MouseButtonPress, Qt::LeftButton, 80, Qt::LeftButton);
    processEvents();
    EXPECT_FALSE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(status(), QStringLiteral("Поиск..."));
    // With a label 200 wide and 200 frames, x = 80 maps to frame 80. The press also stops the
    // timer and shows the seek status.
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("GotoFrame(80)") });

    // Dragging beyond either end passes the frame numbers on unchanged.
    mouse(lblTime(), QEvent::MouseMove, Qt::NoButton, 300, Qt::LeftButton);
    mouse(lblTime(), QEvent::MouseMove, Qt::NoButton, -20, Qt::LeftButton);
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("GotoFrame(300)"), QStringLiteral("GotoFrame(-20)") }));

    mouse(lblTime(), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(window().controlBar().updateTimer().enabled());
    // The release restores the playing state noted at the press and restarts the timer. The seek
    // status stays until the next tick writes the playing state.
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=1") });
    EXPECT_EQ(status(), QStringLiteral("Поиск..."));
    window().controlBar().updateTimer().tick();
    EXPECT_EQ(status(), QStringLiteral("Воспроизведение"));
}

TEST_F(PositionBarTest, OtherButtonsDoNotSeekButTheirReleaseResumes)
{
    barWidth(200);
    control().totalFrames = 200;
    window().controlBar().updateTimer().setEnabled(false);
    mouse(lblTime(), QEvent::MouseButtonPress, Qt::RightButton, 80, Qt::RightButton);
    mouse(lblTime(), QEvent::MouseMove, Qt::NoButton, 90, Qt::LeftButton | Qt::RightButton);
    processEvents();
    // Neither the right press nor a move with both buttons held seeks or shows a status. Yet the
    // release below still restarts the timer, which had been off before the press, and writes a
    // playing state.
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(takeStatuses().isEmpty());
    mouse(lblTime(), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("Playing=0") });
}

TEST_F(PositionBarTest, ADoubleClickHoldsTheTimerWithoutSeeking)
{
    barWidth(200);
    control().totalFrames = 200;
    mouse(lblTime(), QEvent::MouseButtonPress, Qt::LeftButton, 50, Qt::LeftButton);
    mouse(lblTime(), QEvent::MouseButtonRelease, Qt::LeftButton);
    // Drains the calls from the first click so that only those caused by the double-click are
    // checked.
    takeCalls();
    mouse(lblTime(), QEvent::MouseButtonPress, Qt::LeftButton, 100, Qt::LeftButton);
    mouse(lblTime(), QEvent::MouseButtonDblClick, Qt::LeftButton, 100, Qt::LeftButton);
    processEvents();
    // The second press arrives together with its double-click, and neither sends a GotoFrame. The
    // timer still stays held and the seek status stays shown.
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_FALSE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(status(), QStringLiteral("Поиск..."));
}

TEST_F(PositionBarTest, ABarWithoutWidthDoesNotSeek)
{
    barWidth(0);
    control().totalFrames = 200;
    mouse(lblTime(), QEvent::MouseButtonPress, Qt::LeftButton, 0, Qt::LeftButton);
    mouse(lblTime(), QEvent::MouseMove, Qt::NoButton, 5, Qt::LeftButton);
    // With a zero-width label no position maps to a frame, so nothing is sent, although the press
    // still shows the seek status.
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(status(), QStringLiteral("Поиск..."));
}

TEST_F(PositionBarTest, TickStepsAFastModeFiftyFramesWithinThe32BitRange)
{
    const struct {
        QAction* item;
        int32_t from;
        int32_t to;
    } cases[] = {
        { window().menu().mnuFFwd, 100, 150 },
        { window().menu().mnuRwd, 30, -20 },
        { window().menu().mnuFFwd, std::numeric_limits<int32_t>::max() - 10, std::numeric_limits<int32_t>::max() },
        { window().menu().mnuRwd, std::numeric_limits<int32_t>::min() + 10, std::numeric_limits<int32_t>::min() },
    };
    for (const auto& c : cases) {
        c.item->trigger();
        const QString fastStatus = status();
        takeCalls();
        control().currentFrame = c.from;
        window().controlBar().updateTimer().tick();
        // Each tick moves 50 frames in the fast direction and stops at the int32 limits: max - 10
        // + 50 gives max, and min + 10 - 50 gives min. Going below zero, as 30 - 50 = -20, is not
        // clamped.
        EXPECT_EQ(takeCalls(), QStringList { QStringLiteral("GotoFrame(%1)").arg(c.to) });
        // The fast mode's status stays.
        EXPECT_EQ(status(), fastStatus);
        // Triggering the same item again turns the fast mode off before the next case starts.
        c.item->trigger();
    }
}

TEST_F(PositionBarTest, TickWritesThePlayingStateInTheNormalMode)
{
    control().playing = false;
    window().controlBar().updateTimer().tick();
    EXPECT_EQ(status(), QStringLiteral("Остановлено"));
    control().playing = true;
    window().controlBar().updateTimer().tick();
    EXPECT_EQ(status(), QStringLiteral("Воспроизведение"));
    // In the normal mode the tick writes only the status and sends no control call.
    EXPECT_TRUE(takeCalls().isEmpty());
}
