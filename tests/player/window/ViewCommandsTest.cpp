/*
 * Checks the player window's View and Help menu commands on a fixture that records the calls sent
 * to the movie and the URLs handed to the shell. Two plain tests pin the size arithmetic first:
 * ZoomClientSize scales the movie frame and adds the bar and sidebar, and MinimumClientSize gives
 * the smallest client area the skin pieces allow. The fixture tests then trigger menu actions and
 * check the client size, which items are ticked, the call strings sent, the targets opened and the
 * recent-files menu built from registry values. Zoom reads the frame size from CurrentMovie, so
 * tests set it before triggering.
 */
#include "platform/Registry.h"
#include "platform/ShellOpen.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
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
    // Each row is frame width and height, zoom percentage, bar height and sidebar width, then the
    // expected client size: the percentage scales the frame, the bar height adds to the height and
    // the sidebar width to the width, so 550 x 400 at 200 % with a 64-pixel bar gives 1100 x (800
    // + 64).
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
    // Half-pixel results round to the even neighbour: 301 at 50 % is 150.5 and gives 150, 303 is
    // 151.5 and gives 152. The last row's expected values pass 2^32, which is why every field is
    // 64-bit.
    for (const auto& c : cases) {
        const ClientSize size = ZoomClientSize(c.width, c.height, c.percentage, c.controls, c.sidebar);
        // The streamed values name the failing row, since the rows carry no label.
        EXPECT_EQ(size.width, c.clientWidth) << c.width << " x " << c.height << " at " << c.percentage;
        EXPECT_EQ(size.height, c.clientHeight) << c.width << " x " << c.height << " at " << c.percentage;
    }
}

TEST(MinimumClientSize, FitsTheShownPiecesAndNeverVanishes)
{
    // Only the cases fix what these values mean: the first three add up to 272, the width every
    // classic case starts from, and 16 + 64 = 80 is the height whenever the sidebar shows.
    const SkinExtent classic { 134, 100, 38, 64, 64, 16 + 64 };
    // With every extent zero the result still floors at 1 x 1, so the window never collapses to
    // nothing.
    const SkinExtent empty { 0, 0, 0, 0, 0, 0 };
    const struct {
        const char* name;
        SkinExtent skin;
        bool controls, sidebar;
        int64_t width, height;
    } cases[] = {
        { "bar", classic, true, false, 272, 64 },
        { "bar and sidebar", classic, true, true, 272 + 64, 80 },
        { "sidebar alone", classic, false, true, 272 + 64, 80 },
        // The bar's pieces still set the width: showing it again must fit.
        { "nothing shown", classic, false, false, 272, 1 },
        { "no pictures", empty, true, true, 1, 1 },
    };
    // With both shown the height is the sidebar's 80, not the bar's 64; with neither it drops to
    // 1, while the width keeps 272 so that showing the bar later still fits.
    for (const auto& c : cases) {
        const ClientSize size = MinimumClientSize(c.skin, c.controls, c.sidebar);
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
    }
}

namespace {

// Exists only to name these tests; window(), takeCalls(), writeFile() and m_services used below
// come from PlayerWindowFixture.
class ViewCommandsTest : public test::PlayerWindowFixture { };

} // namespace

TEST_F(ViewCommandsTest, ZoomItemsTickTheirChoiceAndSizeTheWindow)
{
    // 300 x 201 at 50 % is 150 x 100.5; the half rounds to even, giving 100, and the width is
    // raised to the bar's 272 minimum, so the client is 272 x 164.
    CurrentMovie.Width = 300;
    CurrentMovie.Height = 201;
    window().menu.mnuZoom50->trigger();
    EXPECT_TRUE(window().menu.mnuZoom50->isChecked());
    EXPECT_FALSE(window().menu.mnuZoom100->isChecked());
    // 150 pixels of movie are narrower than the bar's pieces.
    EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 100 + 64));
    window().menu.mnuZoom200->trigger();
    // At 200 % nothing is clamped: 600 x 402 plus the 64-pixel bar.
    EXPECT_EQ(window().clientSize(), QSize(600, 402 + 64));
    EXPECT_TRUE(window().menu.mnuZoom200->isChecked());
    EXPECT_FALSE(window().menu.mnuZoom50->isChecked());

    // Opening a movie zooms to 100 % and leaves the tick alone.
    OpenMedia(writeFile(QStringLiteral("m.swf"), QByteArray("FWS\x05\x08\0\0\0", 8)));
    // A 0 x 0 frame leaves only the bar, as wide as its pieces.
    EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 64));
    // The tick stays on 200 % although the size now follows 100 %, so the checked item records the
    // last choice, not the current size.
    EXPECT_TRUE(window().menu.mnuZoom200->isChecked());
}

TEST_F(ViewCommandsTest, ZoomWithoutAMovieKeepsAUsableWindow)
{
    // No movie opened, or one that declares a 0 x 0 frame.
    CurrentMovie = MovieInfo {};
    // Every zoom level of a 0 x 0 frame gives the same 272 x 64 minimum, and the window must stay
    // visible rather than shrink away.
    for (QAction* zoom : { window().menu.mnuZoom50, window().menu.mnuZoom100, window().menu.mnuZoom200 }) {
        zoom->trigger();
        // Events are processed before the size is read, so any deferred resize has taken effect.
        processEvents();
        EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 64)) << zoom->text().toStdString();
        EXPECT_TRUE(window().isVisible());
    }
    // The user's resizing stops at the same size.
    window().resize(10, 10);
    processEvents();
    // A resize to 10 x 10 is held at the minimum, so the size matches what zoom gave.
    EXPECT_EQ(window().clientSize(), QSize(134 + 100 + 38, 64));
}

TEST_F(ViewCommandsTest, TheBarsPiecesKeepTheirOrderAtTheSmallestWidth)
{
    // 100 x 80 at 50 % is 50 x 40, far narrower than the bar, so the bar lays out at its 272-pixel
    // minimum.
    CurrentMovie.Width = 100;
    CurrentMovie.Height = 80;
    window().menu.mnuZoom50->trigger();
    processEvents();
    // leftEnd is the right edge of the left piece: rewind must sit inside it, the right piece
    // after it, fast-forward after stop, and the right piece must end flush with the controls
    // picture.
    const int leftEnd = window().imgLeft->x() + window().imgLeft->width();
    EXPECT_TRUE(window().imgRwd->isVisible());
    EXPECT_LE(window().imgRwd->x() + window().imgRwd->width(), leftEnd);
    EXPECT_GE(window().imgRite->x(), leftEnd);
    EXPECT_GE(window().imgFFwd->x(), window().imgStop->x() + window().imgStop->width());
    EXPECT_EQ(window().imgRite->x() + window().imgRite->width(), window().picControls->width());
    // The longest texts the status shows stay clear of the left piece.
    for (const char* text : { "Декомпрессия файла", "Открытие файла...", "Воспроизведение" }) {
        // Each caption is set in turn, and the label's left edge must stay at or past leftEnd for
        // every one.
        window().lblStatus->setCaption(QString::fromUtf8(text));
        EXPECT_GE(window().lblStatus->x(), leftEnd) << text;
    }
}

TEST_F(ViewCommandsTest, ZoomLeavesFullScreenAndKeepsTheWindowOnTheScreen)
{
    // The full-screen command maximises the window and clears its title; both are checked first so
    // the later checks show what zoom changed.
    window().mnuFS_Click();
    EXPECT_EQ(window().windowTitle(), QString());
    EXPECT_TRUE(window().windowState() & Qt::WindowMaximized);

    CurrentMovie.Width = 550;
    CurrentMovie.Height = 400;
    // 200 % asks for 1100 x 864, which can exceed the screen; the window must leave the maximised
    // state, keep the cleared title and fit its frame inside the available area.
    window().menu.mnuZoom200->trigger();
    EXPECT_FALSE(window().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window().windowTitle(), QString());
    const QRect area = window().screen()->availableGeometry();
    EXPECT_LE(window().frameGeometry().width(), area.width());
    EXPECT_LE(window().frameGeometry().height(), area.height());
}

TEST_F(ViewCommandsTest, ScaleQualityAndOpacityItemsSendTheirValuesAndTickOnlyThemselves)
{
    // Each row is the triggered item, the radio group it belongs to and the one call string it
    // must send.
    const struct {
        QAction* item;
        QList<QAction*> group;
        QString call;
    } cases[] = {
        { window().menu.mnuNoBorder, { window().menu.mnuFit, window().menu.mnuNoBorder, window().menu.mnuShowAll }, "ScaleMode=1" },
        { window().menu.mnuShowAll, { window().menu.mnuFit, window().menu.mnuNoBorder, window().menu.mnuShowAll }, "ScaleMode=0" },
        { window().menu.mnuFit, { window().menu.mnuFit, window().menu.mnuNoBorder, window().menu.mnuShowAll }, "ScaleMode=2" },
        { window().menu.mnuQLow, { window().menu.mnuQHigh, window().menu.mnuQMed, window().menu.mnuQLow }, "Quality=0" },
        { window().menu.mnuQMed, { window().menu.mnuQHigh, window().menu.mnuQMed, window().menu.mnuQLow }, "Quality=1" },
        { window().menu.mnuQHigh, { window().menu.mnuQHigh, window().menu.mnuQMed, window().menu.mnuQLow }, "Quality=2" },
        { window().menu.mnuOpSlite, { window().menu.mnuOpFull, window().menu.mnuOpSign, window().menu.mnuOpMed, window().menu.mnuOpSlite },
            "SetVariable(_alpha,25)" },
        { window().menu.mnuOpMed, { window().menu.mnuOpFull, window().menu.mnuOpSign, window().menu.mnuOpMed, window().menu.mnuOpSlite },
            "SetVariable(_alpha,50)" },
        { window().menu.mnuOpSign, { window().menu.mnuOpFull, window().menu.mnuOpSign, window().menu.mnuOpMed, window().menu.mnuOpSlite },
            "SetVariable(_alpha,75)" },
        { window().menu.mnuOpFull, { window().menu.mnuOpFull, window().menu.mnuOpSign, window().menu.mnuOpMed, window().menu.mnuOpSlite },
            "SetVariable(_alpha,100)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        c.item->trigger();
        // Exactly one call per trigger is expected, which holds only if takeCalls returns just the
        // calls since the previous take.
        EXPECT_EQ(takeCalls(), QStringList { c.call });
        // Only the triggered item in its group is ticked, even though the rows trigger items out
        // of menu order.
        for (QAction* member : c.group)
            EXPECT_EQ(member->isChecked(), member == c.item) << member->text().toStdString();
    }
}

TEST_F(ViewCommandsTest, OpacityIsNotSentAgainToTheNextMovie)
{
    window().menu.mnuOpSlite->trigger();
    // This take discards the opacity call, so only calls made while opening the movie are
    // inspected.
    takeCalls();
    OpenMedia(writeFile(QStringLiteral("m.swf"), QByteArray("FWS\x05\x08\0\0\0", 8)));
    // No call made while opening may mention _alpha, yet the menu still shows the chosen opacity
    // ticked.
    for (const QString& call : takeCalls())
        EXPECT_FALSE(call.contains(QStringLiteral("_alpha"))) << call.toStdString();
    EXPECT_TRUE(window().menu.mnuOpSlite->isChecked());
}

TEST_F(ViewCommandsTest, HelpAndSiteCommandsOpenTheirTargets)
{
    // A reference to the fake shell's list, so it sees every URL opened below.
    const QList<QUrl>& opened = m_services.shell.opened;
    writeFile(QStringLiteral("app/Readme.txt"), QByteArray("help"));
    const QString elsewhere = QDir::currentPath();
    // The current directory is moved away while help runs, so the read-me must be found through
    // AppDir, not a relative path.
    QDir::setCurrent(QDir::tempPath());
    window().menu.mnuHelpMe->trigger();
    QDir::setCurrent(elsewhere);
    // The update and web commands open the same address, checked by the equality of entries 1 and
    // 2.
    window().menu.mnuUpd->trigger();
    window().menu.mnuWeb->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toLocalFile(), AppDir + QStringLiteral("Readme.txt"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("http://quilmzirk.net/")));
    EXPECT_EQ(opened[2], opened[1]);

    // Without the read-me the shell opens nothing and the player goes on.
    QFile::remove(AppDir + QStringLiteral("Readme.txt"));
    // With the read-me removed, help opens nothing and the test carries on without error.
    window().menu.mnuHelpMe->trigger();
    EXPECT_EQ(opened.size(), 3);
}

TEST_F(ViewCommandsTest, RecentFilesListsExistingFilesByTheirEntryNumbers)
{
    const QString key = QStringLiteral("SOFTWARE\\quilmzirk.net\\Vantor\\Recent Files\\");
    platform::HKEY recent {};
    // The test writes values named Recent #n directly under this key, then lets the window read
    // them.
    ASSERT_EQ(platform::RegCreateKey(platform::HKEY_LOCAL_MACHINE, key, &recent), platform::ERROR_SUCCESS);
    const QString first = writeFile(QStringLiteral("first.swf"), "x");
    const QString longName = writeFile(QStringLiteral("a-movie-with-a-long-name.swf"), "x");
    const auto setString = [&](const QString& name, const QString& value) {
        platform::RegSetValueEx(recent, name, platform::REG_SZ, value.toUtf8());
    };
    setString(QStringLiteral("Recent #0"), first);
    // Entry 2 names a file never written, entry 4 holds a DWORD instead of a string, and entry 7
    // repeats entry 0's path.
    setString(QStringLiteral("Recent #2"), m_dir.filePath(QStringLiteral("gone.swf")));
    setString(QStringLiteral("Recent #3"), longName);
    platform::RegSetValueEx(recent, QStringLiteral("Recent #4"), platform::REG_DWORD, QByteArray("\1\0\0\0", 4));
    setString(QStringLiteral("Recent #7"), first);
    platform::RegCloseKey(recent);

    // The rebuilt list has ten slots indexed by entry number; an absent entry, a missing file or a
    // non-string value leaves nullptr in its slot.
    window().RecentFiles();
    const auto& elements = window().mnuRecent;
    ASSERT_EQ(elements.size(), 10u);
    // Slot 0 reuses the menu's placeholder action instead of adding one; each action keeps the
    // full path in its data.
    EXPECT_EQ(elements[0], window().menu.mnuRecent);
    EXPECT_EQ(elements[0]->data().toString(), first);
    EXPECT_TRUE(elements[0]->isEnabled());
    for (int missing : { 1, 2, 4, 5, 6, 8, 9 })
        EXPECT_EQ(elements[missing], nullptr) << missing;
    ASSERT_NE(elements[3], nullptr);
    // A long path is shown as three dots and its last 17 characters, while the data keeps the
    // whole path.
    EXPECT_EQ(elements[3]->text(), QStringLiteral("...") + longName.right(17));
    EXPECT_EQ(elements[3]->data().toString(), longName);
    // The repeated path in entry 7 is listed again, not merged with entry 0.
    ASSERT_NE(elements[7], nullptr);

    // The elements stand in entry order right after the placeholder.
    const QList<QAction*> items = qobject_cast<QMenu*>(window().menu.mnuRecent->parent())->actions();
    // The actions for entries 3 and 7 follow the placeholder directly, in entry order, and a
    // separator ends the group.
    const qsizetype at = items.indexOf(elements[0]);
    EXPECT_EQ(items.value(at + 1), elements[3]);
    EXPECT_EQ(items.value(at + 2), elements[7]);
    EXPECT_TRUE(items.value(at + 3)->isSeparator());
}

TEST_F(ViewCommandsTest, AboutShowsModallyOverThePlayerWindow)
{
    bool shownModally = false;
    // A zero-delay timer only fires inside an event loop, so during trigger it runs only if the
    // dialog runs its own modal loop; it records what it sees and closes the dialog so that
    // trigger returns.
    QTimer::singleShot(0, &window(), [&] {
        if (auto* about = window().findChild<QDialog*>(QStringLiteral("frmAbout"))) {
            shownModally = about->isVisible() && about->isModal();
            about->close();
        }
    });
    window().menu.mnuAbout->trigger();
    EXPECT_TRUE(shownModally);
}
