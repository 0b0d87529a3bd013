/*
 * Drives the player window's movie session through its menu and through commands from the movie,
 * using the recording control, the fake dialog and shell services, and registry values. The open
 * dialog's handler records the request and how the window looked while asking. The tests use this
 * to check that the status and update timer are switched during the dialog and then restored after
 * a choice, a failed file or a cancel. Other tests cover Close, case-insensitive movie commands
 * with fast mode, the modal properties dialog and the recent-files entries.
 */
#include "platform/CommonDialog.h"
#include "platform/Registry.h"
#include "platform/ShellOpen.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "player/window/Transport.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTimer>

using namespace vantor;

namespace {

class MovieSessionTest : public test::PlayerWindowFixture {
protected:
    // Answers the open dialog with path (empty: cancel) and keeps what it was asked.
    void answer(const QString& path)
    {
        m_services.fileDialog.handler = [this, path](const platform::FileDialogRequest& request) {
            m_request = request;
            m_statusWhileAsking = status();
            m_timerWhileAsking = window().controlBar().updateTimer().enabled();
            // The second field of the choice is -1 for a cancel and 0 for a chosen file.
            return platform::FileDialogChoice { path, path.isEmpty() ? -1 : 0, 0 };
        };
    }
    platform::FileDialogRequest m_request;
    QString m_statusWhileAsking;
    // Starts true, and the status empty, so a dialog that was never asked fails the checks made
    // while asking.
    bool m_timerWhileAsking = true;
};

} // namespace

TEST_F(MovieSessionTest, AsksForAMovieInTheProgramFolderAndOpensTheChoice)
{
    // A bare 8-byte uncompressed SWF header whose length field says 8, under a Cyrillic name with
    // spaces.
    const QString movie = writeFile(QStringLiteral("Мультфильмы и игры.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    answer(movie);
    window().menu().mnuOpen->trigger();

    EXPECT_EQ(m_request.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(m_request.owner, &window());
    EXPECT_EQ(m_request.title, QStringLiteral("Открыть файл Macromedia Flash..."));
    // The folder comes without a trailing slash.
    EXPECT_EQ(m_request.folder + QLatin1Char('/'), AppDir);
    EXPECT_TRUE(m_request.mustExist);
    EXPECT_EQ(m_request.defaultExtension, QStringLiteral("swf"));
    ASSERT_EQ(m_request.filters.size(), 1);
    EXPECT_EQ(m_request.filters[0].description, QStringLiteral("Macromedia Flash (*.swf)"));
    EXPECT_EQ(m_request.filters[0].pattern, QStringLiteral("*.swf"));
    EXPECT_EQ(m_statusWhileAsking, QStringLiteral("Открытие файла..."));
    EXPECT_FALSE(m_timerWhileAsking);

    EXPECT_EQ(CurrentMovie.Path, movie);
    EXPECT_TRUE(window().controlBar().updateTimer().enabled());
    EXPECT_EQ(status(), QStringLiteral("Готово"));
}

TEST_F(MovieSessionTest, AChosenFileThatFailsStillRestartsTheTimer)
{
    // Plain text is no movie; the title stays bare and the timer is still switched back on.
    answer(writeFile(QStringLiteral("notes.swf"), QByteArray("plain text, no movie")));
    window().menu().mnuOpen->trigger();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Vantor"));
    EXPECT_TRUE(window().controlBar().updateTimer().enabled());
}

TEST_F(MovieSessionTest, ACancelRestoresTheTimerAndStatusItFound)
{
    answer(QString());
    // As the movie plays, and as the hidden bar stops its display.
    for (const bool timerOn : { true, false }) {
        SCOPED_TRACE(timerOn ? "timer on" : "timer off");
        control().playing = true;
        window().controlBar().updateTimer().setEnabled(timerOn);
        window().controlBar().statusLabel().setCaption(QStringLiteral("Воспроизведение"));
        // The lowercase command from the movie opens the same dialog as the menu; both timer
        // states come back unchanged and the control gets no calls.
        window().session().SWF_FSCommand(QStringLiteral("zirkopen"), QString());
        EXPECT_EQ(m_request.title, QStringLiteral("Открыть файл Macromedia Flash..."));
        EXPECT_EQ(m_statusWhileAsking, QStringLiteral("Открытие файла..."));
        EXPECT_FALSE(m_timerWhileAsking);
        EXPECT_EQ(status(), QStringLiteral("Воспроизведение"));
        EXPECT_EQ(window().controlBar().updateTimer().enabled(), timerOn);
        EXPECT_TRUE(takeCalls().isEmpty());
    }
}

TEST_F(MovieSessionTest, CloseReturnsToTheWelcomeStateAndLeavesTheTimer)
{
    const QString movie = writeFile(QStringLiteral("movie.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    window().controlBar().updateTimer().setEnabled(false);
    window().menu().mnuInfo->setEnabled(true);
    window().setWindowTitle(QStringLiteral("Vantor  [x]"));
    // Closing twice shows that closing from the welcome state repeats the same steps: the welcome
    // movie is loaded into level 0, the version variable is set and one ready status is shown,
    // with the timer left off.
    for (int i = 0; i < 2; ++i) {
        window().menu().mnuClose->trigger();
        EXPECT_FALSE(window().menu().mnuInfo->isEnabled());
        EXPECT_EQ(window().windowTitle(), QStringLiteral("Vantor"));
        EXPECT_EQ(takeStatuses(), QStringList { QStringLiteral("Готово") });
        EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("LoadMovie(0,%1media/welcome.swf)").arg(AppDir),
                                   QStringLiteral("SetVariable(_level0.zirk!version,Version 1.0 Build #68)") }));
        EXPECT_FALSE(window().controlBar().updateTimer().enabled());
    }
}

TEST_F(MovieSessionTest, MovieCommandsMatchInAnyCaseAndOnlyExactly)
{
    QStringList opened;
    // Collects the local files the shell is asked to open, instead of opening them.
    m_services.shell.handler = [&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    };
    // AppDir is m_dir/app, so this is the Readme that the help command opens.
    writeFile(QStringLiteral("app/Readme.txt"), QByteArray("help"));

    // The first PLAY finds the control stopped and starts it; the second finds it playing and
    // stops it, whatever the letter case.
    const struct {
        const char* command;
        QStringList calls;
        int fastDir;
    } cases[] = {
        { "ZIRK!PLAY", { "Playing=1" }, 0 },
        { "zirk!play", { "Playing=0" }, 0 },
        { "Zirk!Stop", { "Rewind()" }, 0 },
        { "zirk!ffwd", {}, 1 },
        { "ZIRK!RWD", {}, -1 },
        { "zIrK!rEsUmE", { "Playing=0" }, 0 },
        // Not commands: "!" where none belongs, none where one does, blanks.
        { "ZIRK!OPEN", {}, 0 },
        { "ZIRKPLAY", {}, 0 },
        { " ZIRK!PLAY", {}, 0 },
        { "ZIRK!HELP", {}, 0 },
        { "", {}, 0 },
    };
    // FastDir carries over from case to case: ffwd sets 1, rwd sets -1 and resume puts it back to
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        window().session().SWF_FSCommand(QString::fromLatin1(c.command), QStringLiteral("any arguments"));
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_EQ(window().controlBar().transport().FastDir, c.fastDir);
    }
    // None of the table's commands, ZIRK!HELP included, opened a file.
    EXPECT_TRUE(opened.isEmpty());

    // Help is spelt without "!".
    window().session().SWF_FSCommand(QStringLiteral("ZirkHelp"), QString());
    EXPECT_EQ(opened, QStringList { AppDir + QStringLiteral("Readme.txt") });
}

TEST_F(MovieSessionTest, StopCommandOnlyRewindsAndFastModeGoesOn)
{
    window().menu().mnuFFwd->trigger();
    takeCalls();
    window().session().SWF_FSCommand(QStringLiteral("ZIRK!STOP"), QString());
    EXPECT_TRUE(window().menu().mnuFFwd->isChecked());
    EXPECT_EQ(window().controlBar().transport().FastDir, 1);
    control().currentFrame = 0; // where the rewind left it
    // In fast forward a tick jumps ahead from the current frame: from frame 0, where the stop's
    // rewind left it, the expected jump is to frame 50.
    window().controlBar().updateTimer().tick();
    EXPECT_EQ(takeCalls(), (QStringList { QStringLiteral("Rewind()"), QStringLiteral("GotoFrame(50)") }));
}

TEST_F(MovieSessionTest, PropertiesShowModallyOverTheWindowFromMenuAndMovie)
{
    for (const char* from : { "menu", "movie" }) {
        SCOPED_TRACE(from);
        bool shownModally = false;
        // A zero-time single shot runs once the event loop turns, which for a modal dialog happens
        // while it is open; it records whether the dialog is visible and modal and then closes it.
        QTimer::singleShot(0, &window(), [&] {
            if (auto* dialog = window().findChild<QDialog*>(QStringLiteral("frmInfo"))) {
                shownModally = dialog->isVisible() && dialog->isModal();
                dialog->close();
            }
        });
        if (QLatin1String(from) == QLatin1String("menu")) {
            // The info item is disabled in the welcome state, so it is enabled first.
            window().menu().mnuInfo->setEnabled(true);
            window().menu().mnuInfo->trigger();
        } else {
            window().session().SWF_FSCommand(QStringLiteral("Zirk!Prop"), QString());
        }
        EXPECT_TRUE(shownModally);
        // Closed is gone: the next showing is a fresh dialog.
        EXPECT_EQ(window().findChild<QDialog*>(QStringLiteral("frmInfo")), nullptr);
    }
}

TEST_F(MovieSessionTest, RecentFilesListsExistingFilesByTheirEntryNumbers)
{
    // Entries are string values named "Recent #n" under this key.
    const QString key = QStringLiteral("SOFTWARE\\quilmzirk.net\\Vantor\\Recent Files\\");
    platform::HKEY recent {};
    ASSERT_EQ(platform::RegCreateKey(platform::HKEY_LOCAL_MACHINE, key, &recent), platform::ERROR_SUCCESS);
    const QString first = writeFile(QStringLiteral("first.swf"), "x");
    const QString longName = writeFile(QStringLiteral("a-movie-with-a-long-name.swf"), "x");
    const auto setString = [&](const QString& name, const QString& value) {
        platform::RegSetValueEx(recent, name, platform::REG_SZ, value.toUtf8());
    };
    setString(QStringLiteral("Recent #0"), first);
    setString(QStringLiteral("Recent #2"), m_dir.filePath(QStringLiteral("gone.swf")));
    setString(QStringLiteral("Recent #3"), longName);
    // A DWORD value rather than a string, so entry 4 is skipped.
    platform::RegSetValueEx(recent, QStringLiteral("Recent #4"), platform::REG_DWORD, QByteArray("\1\0\0\0", 4));
    setString(QStringLiteral("Recent #7"), first);
    platform::RegCloseKey(recent);

    window().session().RecentFiles();
    const auto& elements = window().session().recentEntries();
    // Ten slots, one per entry number from 0 to 9; slot 0 reuses the menu's mnuRecent placeholder.
    ASSERT_EQ(elements.size(), 10u);
    EXPECT_EQ(elements[0], window().menu().mnuRecent);
    EXPECT_EQ(elements[0]->data().toString(), first);
    EXPECT_TRUE(elements[0]->isEnabled());
    // Slot 2 names a file that is gone, slot 4 has the wrong type and the rest are unset; slot 7
    // repeats slot 0's file and is still listed.
    for (int missing : { 1, 2, 4, 5, 6, 8, 9 })
        EXPECT_EQ(elements[missing], nullptr) << missing;
    ASSERT_NE(elements[3], nullptr);
    // A long path is shown as "..." followed by its last 17 characters; the full path stays in the
    // action's data.
    EXPECT_EQ(elements[3]->text(), QStringLiteral("...") + longName.right(17));
    EXPECT_EQ(elements[3]->data().toString(), longName);
    ASSERT_NE(elements[7], nullptr);

    // The elements stand in entry order right after the placeholder.
    const QList<QAction*> items = qobject_cast<QMenu*>(window().menu().mnuRecent->parent())->actions();
    const qsizetype at = items.indexOf(elements[0]);
    EXPECT_EQ(items.value(at + 1), elements[3]);
    EXPECT_EQ(items.value(at + 2), elements[7]);
    EXPECT_TRUE(items.value(at + 3)->isSeparator());
}
