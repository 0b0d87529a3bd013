/*
 * Tests the player window's view settings through its menu, control bar, skin view and
 * view-settings accessors on the shared player-window fixture. ZoomClientSize is checked as pure
 * arithmetic; the fixture tests trigger zoom, scale, quality and opacity items, toggle the bar and
 * the sidebar and apply the alpha tweak. Each then checks the client size, the movie area and bar
 * rectangles, skin piece positions, ticks and the calls the fixture records. The default client in
 * these tests is 480 x 368: a 480 x 304 movie area above a 64-pixel bar.
 */
#include "platform/LayeredWindow.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "player/window/ZoomSize.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTimer>

using namespace vantor;

TEST(ZoomClientSize, SizesTheMoviePartAndAddsTheBars)
{
    // Frame size, zoom percentage, bar height and sidebar width, then the expected client size:
    // the frame is scaled, the bar height adds to the height and the sidebar width to the width.
    const struct {
        int64_t width, height;
        int32_t percentage;
        int64_t controls, sidebar;
        int64_t clientWidth, clientHeight;
    } cases[] = {
        { 550, 400, 100, 64, 0, 550, 464 },
        { 550, 400, 200, 64, 0, 1100, 864 },
        { 550, 400, 50, 64, 0, 275, 264 },
        { 550, 400, 100, 0, 64, 614, 400 },
        // 2257.5 twips: half a pixel, to the even neighbour.
        { 100, 301, 50, 0, 0, 50, 150 },
        { 100, 303, 50, 0, 0, 50, 152 },
        { 0, 0, 100, 64, 0, 0, 64 },
        // A declared frame far beyond any screen does not overflow.
        { 2147483647, 2147483647, 200, 64, 0, 4294967296, 4294967360 },
    };
    // Half pixels round to even: 301 at 50 % is 150.5 and gives 150, 303 gives 151.5 and 152; the
    // last row exceeds 2^32, hence 64-bit fields.
    for (const auto& c : cases) {
        const ClientSize size = ZoomClientSize(c.width, c.height, c.percentage, c.controls, c.sidebar);
        EXPECT_EQ(size.width, c.clientWidth) << c.width << " x " << c.height << " at " << c.percentage;
        EXPECT_EQ(size.height, c.clientHeight) << c.width << " x " << c.height << " at " << c.percentage;
    }
}

namespace {

// Exists only to name these tests; window(), piece(), movieArea(), bar(), takeCalls() and
// m_services come from PlayerWindowFixture.
class ViewSettingsTest : public test::PlayerWindowFixture { };

} // namespace

TEST_F(ViewSettingsTest, ZoomItemsTickTheirChoiceAndSizeTheWindow)
{
    // 300 x 201 at 50 % is 150 x 100.5, rounded to 100; the width is raised to the bar's 272
    // minimum, giving 272 x 164.
    CurrentMovie.Width = 300;
    CurrentMovie.Height = 201;
    window().menu().mnuZoom50->trigger();
    EXPECT_TRUE(window().menu().mnuZoom50->isChecked());
    EXPECT_FALSE(window().menu().mnuZoom100->isChecked());
    // 150 pixels of movie are narrower than the bar's pieces.
    EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 100 + 64));
    window().menu().mnuZoom200->trigger();
    // At 200 % nothing is clamped: 600 x 402 plus the 64-pixel bar.
    EXPECT_EQ(window().clientSize(), QSize(600, 402 + 64));
    EXPECT_TRUE(window().menu().mnuZoom200->isChecked());
    EXPECT_FALSE(window().menu().mnuZoom50->isChecked());

    // Opening a movie zooms to 100 % and leaves the tick alone.
    OpenMedia(writeFile(QStringLiteral("m.swf"), QByteArray("FWS\x05\x08\0\0\0", 8)));
    // A 0 x 0 frame leaves only the bar, as wide as its pieces.
    EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 64));
    // The tick keeps the last zoom choice even though opening resized to 100 %.
    EXPECT_TRUE(window().menu().mnuZoom200->isChecked());
}

TEST_F(ViewSettingsTest, ZoomWithoutAMovieKeepsAUsableWindow)
{
    // No movie opened, or one that declares a 0 x 0 frame.
    CurrentMovie = MovieInfo {};
    // A 0 x 0 frame gives 272 x 64 at every zoom, and the window must stay visible.
    for (QAction* zoom : { window().menu().mnuZoom50, window().menu().mnuZoom100, window().menu().mnuZoom200 }) {
        zoom->trigger();
        processEvents();
        EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 64)) << zoom->text().toStdString();
        EXPECT_TRUE(window().isVisible());
    }
    // The user's resizing stops at the same size.
    window().resize(10, 10);
    processEvents();
    // A resize to 10 x 10 is held at the same minimum.
    EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 64));
}

TEST_F(ViewSettingsTest, TheBarsPiecesKeepTheirOrderAtTheSmallestWidth)
{
    // 100 x 80 at 50 % is 50 x 40, so the bar lays out at its 272-pixel minimum.
    CurrentMovie.Width = 100;
    CurrentMovie.Height = 80;
    window().menu().mnuZoom50->trigger();
    processEvents();
    // leftEnd is the right edge of the left piece: rewind fits inside it, the right piece starts
    // after it and ends flush with the bar's panel, and fast-forward follows stop.
    const int leftEnd = piece(skin::SkinPiece::Left)->x() + piece(skin::SkinPiece::Left)->width();
    EXPECT_TRUE(piece(skin::SkinPiece::Rewind)->isVisible());
    EXPECT_LE(piece(skin::SkinPiece::Rewind)->x() + piece(skin::SkinPiece::Rewind)->width(), leftEnd);
    EXPECT_GE(piece(skin::SkinPiece::Right)->x(), leftEnd);
    EXPECT_GE(piece(skin::SkinPiece::FastForward)->x(), piece(skin::SkinPiece::Stop)->x() + piece(skin::SkinPiece::Stop)->width());
    EXPECT_EQ(piece(skin::SkinPiece::Right)->x() + piece(skin::SkinPiece::Right)->width(), window().controlBar().panel().width());
    // The longest texts the status shows stay clear of the left piece.
    for (const char* text : { "Декомпрессия файла", "Открытие файла...", "Воспроизведение" }) {
        // For every caption the status label's left edge must stay at or past leftEnd.
        window().controlBar().statusLabel().setCaption(QString::fromUtf8(text));
        EXPECT_GE(window().controlBar().statusLabel().x(), leftEnd) << text;
    }
}

TEST_F(ViewSettingsTest, ZoomLeavesFullScreenAndKeepsTheWindowOnTheScreen)
{
    // Full screen maximises the window and clears the title before zoom is tried.
    window().viewSettings().mnuFS_Click();
    EXPECT_EQ(window().windowTitle(), QString());
    EXPECT_TRUE(window().windowState() & Qt::WindowMaximized);

    CurrentMovie.Width = 550;
    CurrentMovie.Height = 400;
    // 1100 x 864 can exceed the screen: the window must leave the maximised state, keep the
    // cleared title and fit its frame in the available area.
    window().menu().mnuZoom200->trigger();
    EXPECT_FALSE(window().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window().windowTitle(), QString());
    const QRect area = window().screen()->availableGeometry();
    EXPECT_LE(window().frameGeometry().width(), area.width());
    EXPECT_LE(window().frameGeometry().height(), area.height());
}

TEST_F(ViewSettingsTest, ScaleQualityAndOpacityItemsSendTheirValuesAndTickOnlyThemselves)
{
    // Each row is the triggered item, its radio group and the one call string it must send.
    const struct {
        QAction* item;
        QList<QAction*> group;
        QString call;
    } cases[] = {
        { window().menu().mnuNoBorder, { window().menu().mnuFit, window().menu().mnuNoBorder, window().menu().mnuShowAll }, "ScaleMode=1" },
        { window().menu().mnuShowAll, { window().menu().mnuFit, window().menu().mnuNoBorder, window().menu().mnuShowAll }, "ScaleMode=0" },
        { window().menu().mnuFit, { window().menu().mnuFit, window().menu().mnuNoBorder, window().menu().mnuShowAll }, "ScaleMode=2" },
        { window().menu().mnuQLow, { window().menu().mnuQHigh, window().menu().mnuQMed, window().menu().mnuQLow }, "Quality=0" },
        { window().menu().mnuQMed, { window().menu().mnuQHigh, window().menu().mnuQMed, window().menu().mnuQLow }, "Quality=1" },
        { window().menu().mnuQHigh, { window().menu().mnuQHigh, window().menu().mnuQMed, window().menu().mnuQLow }, "Quality=2" },
        { window().menu().mnuOpSlite, { window().menu().mnuOpFull, window().menu().mnuOpSign, window().menu().mnuOpMed, window().menu().mnuOpSlite },
            "SetVariable(_alpha,25)" },
        { window().menu().mnuOpMed, { window().menu().mnuOpFull, window().menu().mnuOpSign, window().menu().mnuOpMed, window().menu().mnuOpSlite },
            "SetVariable(_alpha,50)" },
        { window().menu().mnuOpSign, { window().menu().mnuOpFull, window().menu().mnuOpSign, window().menu().mnuOpMed, window().menu().mnuOpSlite },
            "SetVariable(_alpha,75)" },
        { window().menu().mnuOpFull, { window().menu().mnuOpFull, window().menu().mnuOpSign, window().menu().mnuOpMed, window().menu().mnuOpSlite },
            "SetVariable(_alpha,100)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        c.item->trigger();
        // One call per trigger holds only if takeCalls returns just the calls since the previous
        // take.
        EXPECT_EQ(takeCalls(), QStringList { c.call });
        for (QAction* member : c.group)
            EXPECT_EQ(member->isChecked(), member == c.item) << member->text().toStdString();
    }
}

TEST_F(ViewSettingsTest, OpacityIsNotSentAgainToTheNextMovie)
{
    window().menu().mnuOpSlite->trigger();
    // Discards the opacity call so that only calls made while opening are inspected.
    takeCalls();
    OpenMedia(writeFile(QStringLiteral("m.swf"), QByteArray("FWS\x05\x08\0\0\0", 8)));
    // No call made while opening may mention _alpha, while the menu keeps the opacity ticked.
    for (const QString& call : takeCalls())
        EXPECT_FALSE(call.contains(QStringLiteral("_alpha"))) << call.toStdString();
    EXPECT_TRUE(window().menu().mnuOpSlite->isChecked());
}

TEST_F(ViewSettingsTest, HidingTheBarShrinksTheWindowAndKeepsTheMovieSize)
{
    // Hiding the bar removes its 64 pixels from the height and stops its update timer; the movie
    // area keeps 480 x 304.
    window().viewSettings().mnuDisplay_Click();
    EXPECT_FALSE(window().menu().mnuDisplay->isChecked());
    EXPECT_FALSE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(window().clientSize(), QSize(480, 304));
    EXPECT_EQ(movieArea(), QRect(0, 0, 480, 304));

    // Showing it again adds the 64 pixels back, with the bar placed below the movie at y 304.
    window().viewSettings().mnuDisplay_Click();
    EXPECT_TRUE(window().menu().mnuDisplay->isChecked());
    EXPECT_TRUE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(window().clientSize(), QSize(480, 368));
    EXPECT_EQ(movieArea(), QRect(0, 0, 480, 304));
    EXPECT_EQ(bar(), QRect(0, 304, 480, 64));
}

TEST_F(ViewSettingsTest, HidingTheBarOfAWindowAsLowAsTheBarKeepsAWindow)
{
    // A client exactly as tall as the bar leaves no room for the movie; hiding the bar then gives
    // 300 x 1 rather than an empty window.
    window().setClientSize(QSize(300, 64));
    window().viewSettings().mnuDisplay_Click();
    EXPECT_FALSE(window().menu().mnuDisplay->isChecked());
    EXPECT_FALSE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(window().clientSize(), QSize(300, 1));
    EXPECT_EQ(movieArea(), QRect(0, 0, 300, 1));
    // Shown again, the bar has its room back.
    window().viewSettings().mnuDisplay_Click();
    // The bar is added below the 1-pixel movie, so the height becomes 65 and the bar starts at y
    // 1.
    EXPECT_EQ(window().clientSize(), QSize(300, 65));
    EXPECT_EQ(bar(), QRect(0, 1, 300, 64));
}

TEST_F(ViewSettingsTest, SidebarSwitchWidensTheWindowAndShiftsTheMovie)
{
    // The switch is disabled in the menu; its command still works.
    window().viewSettings().mnuSideBar_Click();
    // The sidebar adds 64 to the width; the movie and bar shift right by 64 once UpdateSkin has
    // laid out the pieces.
    EXPECT_TRUE(window().menu().mnuSideBar->isChecked());
    EXPECT_EQ(window().clientSize(), QSize(480 + 64, 368));
    window().skinView().UpdateSkin();
    EXPECT_EQ(movieArea(), QRect(64, 0, 480, 304));
    EXPECT_EQ(bar(), QRect(64, 304, 480, 64));
    // Once settled, the sidebar's pieces fill its height.
    EXPECT_EQ(piece(skin::SkinPiece::Bottom)->y(), 368 - 64);
    // With a 368-pixel client the bottom piece starts at 368 - 64 = 304 and the base is 368 - 16 -
    // 64 = 288 pixels tall.
    EXPECT_EQ(piece(skin::SkinPiece::Base)->height(), 368 - 16 - 64);
}

TEST_F(ViewSettingsTest, AlphaTweakCutsOutExactlyWhitePixels)
{
    // The movie is filled pure white, and a 20 x 20 child at (10, 10) gets (254, 255, 255), one
    // step off white, so only an exact colour match is cut out.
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

    window().menu().mnuAlphaTweak->trigger();
    // The tweak must make exactly one layered-window call: colour key 0xFFFFFF, alpha 200 and only
    // the colour-key flag.
    ASSERT_EQ(m_services.layeredWindows.calls.size(), 1U);
    const platform::test::LayeredCall& call = m_services.layeredWindows.calls.front();
    EXPECT_EQ(call.window, &window());
    EXPECT_EQ(call.colorKey, 0xFFFFFFU);
    EXPECT_EQ(call.alpha, 200);
    EXPECT_EQ(call.flags, platform::LWA_COLORKEY);
    const QRegion mask = window().mask();
    // The mask drops the white point at (100, 100) of the movie but keeps the near-white child and
    // the status label.
    EXPECT_FALSE(mask.contains(movie->mapTo(&window(), QPoint(100, 100))));
    EXPECT_TRUE(mask.contains(movie->mapTo(&window(), QPoint(15, 15))));
    EXPECT_TRUE(mask.contains(window().controlBar().statusLabel().mapTo(&window(), QPoint(1, 1))));
    // The item stays unticked after running, so it acts as a one-shot command, not a toggle.
    EXPECT_FALSE(window().menu().mnuAlphaTweak->isChecked());
}
