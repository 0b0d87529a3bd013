/*
 * Tests how UpdateSkin places the movie area, control bar and status line in the player's window,
 * and which mouse buttons drag the window by its bare surface. Each test changes the client size
 * or a menu switch, reruns UpdateSkin and reads the resulting geometry.
 */
#include "platform/WindowDrag.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>

using namespace vantor;

namespace {

class SkinLayoutTest : public test::PlayerWindowFixture { };

} // namespace

TEST_F(SkinLayoutTest, HiddenBarGivesTheMovieTheWholeClientArea)
{
    // With the bar unchecked, the movie fills the whole 480 x 368 client and the bar is placed
    // just below it, at y 368.
    window().menu().mnuDisplay->setChecked(false);
    window().skinView().UpdateSkin();
    EXPECT_EQ(movieArea(), QRect(0, 0, 480, 368));
    EXPECT_EQ(bar().top(), 368);
}

TEST_F(SkinLayoutTest, AClientIsNeverLowerThanTheBar)
{
    // A 40-pixel client is raised to the bar's 64 pixels, so the movie area gets height 0 and the
    // bar starts at the top.
    window().setClientSize(QSize(300, 40));
    window().skinView().UpdateSkin();
    EXPECT_EQ(window().clientSize(), QSize(300, 64));
    EXPECT_EQ(movieArea(), QRect(0, 0, 300, 0));
    EXPECT_EQ(bar(), QRect(0, 0, 300, 64));
}

TEST_F(SkinLayoutTest, StatusKeepsItsRightEdgeWheneverItChanges)
{
    window().setClientSize(QSize(517, 401));
    window().skinView().UpdateSkin();
    platform::Label& line = window().controlBar().statusLabel();
    for (const char* text : { "Перемотка вперед", "Готово", "Декомпрессия файла", "" }) {
        line.setCaption(QString::fromUtf8(text));
        // The status line's right edge stays 8 pixels in from the client's right (517 - 8 = 509)
        // for every text, the empty one included.
        EXPECT_EQ(line.x() + line.width(), 517 - 8) << text;
        // The whole text is shown.
        EXPECT_EQ(line.size(), line.sizeHint()) << text;
    }
}

TEST_F(SkinLayoutTest, ASecondRunChangesNothing)
{
    window().setClientSize(QSize(517, 401));
    window().skinView().UpdateSkin();
    QList<QRect> first;
    for (QWidget* widget : window().centralWidget()->findChildren<QWidget*>())
        first << widget->geometry();
    // A second run must move no child widget; the movie keeps 401 - 64 = 337 pixels of height.
    window().skinView().UpdateSkin();
    QList<QRect> second;
    for (QWidget* widget : window().centralWidget()->findChildren<QWidget*>())
        second << widget->geometry();
    EXPECT_EQ(first, second);
    EXPECT_EQ(movieArea(), QRect(0, 0, 517, 337));
}

TEST_F(SkinLayoutTest, OnlyTheLeftButtonAloneDragsTheWindowByItsBareSurface)
{
    int moves = 0;
    // Counts window-move requests, which are made only when the bare surface is dragged.
    m_services.windowMove.handler = [&](QWindow*) { ++moves; };
    QWidget* surface = window().centralWidget();
    const struct {
        Qt::MouseButton pressed;
        Qt::MouseButtons held;
        int moves;
    } cases[] = {
        { Qt::LeftButton, Qt::LeftButton, 1 },
        { Qt::RightButton, Qt::RightButton, 0 },
        { Qt::LeftButton, Qt::LeftButton | Qt::RightButton, 0 },
    };
    for (const auto& c : cases) {
        moves = 0;
        // Only a press with the left button alone held starts a move; the right button alone, or
        // left and right together, start none.
        mouse(surface, QEvent::MouseButtonPress, c.pressed, 5, c.held);
        mouse(surface, QEvent::MouseMove, Qt::NoButton, 9, c.held);
        mouse(surface, QEvent::MouseButtonRelease, c.pressed, 9);
        EXPECT_EQ(moves, c.moves) << int(c.held);
    }
}
