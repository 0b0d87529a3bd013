#include "platform/WindowDrag.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>

using namespace vantor;

namespace {

class SkinLayoutTest : public test::PlayerWindowFixture {
protected:
    QRect movieArea() { return window().SWF().widget()->geometry(); }
    QRect bar() { return window().picControls->geometry(); }
};

} // namespace

TEST_F(SkinLayoutTest, HiddenBarGivesTheMovieTheWholeClientArea)
{
    window().menu.mnuDisplay->setChecked(false);
    window().UpdateSkin();
    EXPECT_EQ(movieArea(), QRect(0, 0, 480, 368));
    EXPECT_EQ(bar().top(), 368);
}

TEST_F(SkinLayoutTest, AClientIsNeverLowerThanTheBar)
{
    window().setClientSize(QSize(300, 40));
    window().UpdateSkin();
    EXPECT_EQ(window().clientSize(), QSize(300, 64));
    EXPECT_EQ(movieArea(), QRect(0, 0, 300, 0));
    EXPECT_EQ(bar(), QRect(0, 0, 300, 64));
}

TEST_F(SkinLayoutTest, StatusKeepsItsRightEdgeWheneverItChanges)
{
    window().setClientSize(QSize(517, 401));
    for (const char* text : { "Перемотка вперед", "Готово", "Декомпрессия файла", "" }) {
        window().lblStatus->setCaption(QString::fromUtf8(text));
        EXPECT_EQ(window().lblStatus->x() + window().lblStatus->width(), 517 - 8) << text;
        // The whole text is shown.
        EXPECT_EQ(window().lblStatus->size(), window().lblStatus->sizeHint()) << text;
    }
}

TEST_F(SkinLayoutTest, ASecondRunChangesNothing)
{
    window().setClientSize(QSize(517, 401));
    window().UpdateSkin();
    QList<QRect> first;
    for (QWidget* widget : window().centralWidget()->findChildren<QWidget*>())
        first << widget->geometry();
    window().UpdateSkin();
    QList<QRect> second;
    for (QWidget* widget : window().centralWidget()->findChildren<QWidget*>())
        second << widget->geometry();
    EXPECT_EQ(first, second);
    EXPECT_EQ(movieArea(), QRect(0, 0, 517, 337));
}

TEST_F(SkinLayoutTest, HidingTheBarShrinksTheWindowAndKeepsTheMovieSize)
{
    window().mnuDisplay_Click();
    EXPECT_FALSE(window().menu.mnuDisplay->isChecked());
    EXPECT_FALSE(window().tmrUpdate->enabled());
    EXPECT_EQ(window().clientSize(), QSize(480, 304));
    EXPECT_EQ(movieArea(), QRect(0, 0, 480, 304));

    window().mnuDisplay_Click();
    EXPECT_TRUE(window().menu.mnuDisplay->isChecked());
    EXPECT_TRUE(window().tmrUpdate->enabled());
    EXPECT_EQ(window().clientSize(), QSize(480, 368));
    EXPECT_EQ(movieArea(), QRect(0, 0, 480, 304));
    EXPECT_EQ(bar(), QRect(0, 304, 480, 64));
}

TEST_F(SkinLayoutTest, HidingTheBarOfAWindowAsLowAsTheBarKeepsAWindow)
{
    window().setClientSize(QSize(300, 64));
    window().mnuDisplay_Click();
    EXPECT_FALSE(window().menu.mnuDisplay->isChecked());
    EXPECT_FALSE(window().tmrUpdate->enabled());
    EXPECT_EQ(window().clientSize(), QSize(300, 1));
    EXPECT_EQ(movieArea(), QRect(0, 0, 300, 1));
    // Shown again, the bar has its room back.
    window().mnuDisplay_Click();
    EXPECT_EQ(window().clientSize(), QSize(300, 65));
    EXPECT_EQ(bar(), QRect(0, 1, 300, 64));
}

TEST_F(SkinLayoutTest, SidebarSwitchWidensTheWindowAndShiftsTheMovie)
{
    // The switch is disabled in the menu; its command still works.
    window().mnuSideBar_Click();
    EXPECT_TRUE(window().menu.mnuSideBar->isChecked());
    EXPECT_EQ(window().clientSize(), QSize(480 + 64, 368));
    window().UpdateSkin();
    EXPECT_EQ(movieArea(), QRect(64, 0, 480, 304));
    EXPECT_EQ(bar(), QRect(64, 304, 480, 64));
    // Once settled, the sidebar's pieces fill its height.
    EXPECT_EQ(window().imgBotm->y(), 368 - 64);
    EXPECT_EQ(window().imgBase->height(), 368 - 16 - 64);
}

TEST_F(SkinLayoutTest, AlphaTweakCutsOutExactlyWhitePixels)
{
    QWidget* movie = window().SWF().widget();
    movie->setAutoFillBackground(true);
    QPalette palette = movie->palette();
    palette.setColor(QPalette::Window, Qt::white);
    movie->setPalette(palette);
    auto* nearWhite = new QWidget(movie);
    nearWhite->setGeometry(10, 10, 20, 20);
    nearWhite->setAutoFillBackground(true);
    palette.setColor(QPalette::Window, QColor(254, 255, 255));
    nearWhite->setPalette(palette);
    nearWhite->show();

    window().menu.mnuAlphaTweak->trigger();
    ASSERT_EQ(m_services.layeredWindows.calls.size(), 1U);
    const platform::test::LayeredCall& call = m_services.layeredWindows.calls.front();
    EXPECT_EQ(call.window, &window());
    EXPECT_EQ(call.colorKey, 0xFFFFFFU);
    EXPECT_EQ(call.alpha, 200);
    EXPECT_EQ(call.flags, platform::LWA_COLORKEY);
    const QRegion mask = window().mask();
    EXPECT_FALSE(mask.contains(movie->mapTo(&window(), QPoint(100, 100))));
    EXPECT_TRUE(mask.contains(movie->mapTo(&window(), QPoint(15, 15))));
    EXPECT_TRUE(mask.contains(window().lblStatus->mapTo(&window(), QPoint(1, 1))));
    EXPECT_FALSE(window().menu.mnuAlphaTweak->isChecked());
}

TEST_F(SkinLayoutTest, OnlyTheLeftButtonAloneDragsTheWindowByItsBareSurface)
{
    int moves = 0;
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
        mouse(surface, QEvent::MouseButtonPress, c.pressed, 5, c.held);
        mouse(surface, QEvent::MouseMove, Qt::NoButton, 9, c.held);
        mouse(surface, QEvent::MouseButtonRelease, c.pressed, 9);
        EXPECT_EQ(moves, c.moves) << int(c.held);
    }
}
