/*
 * Drives the player's open-movie command through a scripted file dialog and checks both what the
 * dialog was asked and the window state afterwards. answer installs a handler on the fixture's
 * dialog service. That handler records the request, plus the status text and the update timer
 * state at the moment of asking, then returns the given path or a cancel. Each test sets the
 * answer first and only then triggers the command, from the menu or from a movie FS command, so
 * the recorded fields are filled before they are read.
 */
#include "platform/CommonDialog.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "tests/player/support/PlayerWindowFixture.h"

#include <QAction>

using namespace vantor;

namespace {

class OpenFlashTest : public test::PlayerWindowFixture {
protected:
    // Answers the open dialog with path (empty: cancel) and keeps what it was asked.
    void answer(const QString& path)
    {
        // The handler captures this and reads the window's live state while the dialog is up. That
        // is the only way the tests can see the timer switched off and the opening status shown
        // during the question.
        m_services.fileDialog.handler = [this, path](const platform::FileDialogRequest& request) {
            m_request = request;
            m_statusWhileAsking = status();
            m_timerWhileAsking = window().tmrUpdate->enabled();
            return platform::FileDialogChoice { path, path.isEmpty() ? -1 : 0, 0 };
        };
    }
    platform::FileDialogRequest m_request;
    QString m_statusWhileAsking;
    // Starts true so that a test expecting false also fails when the dialog was never shown.
    bool m_timerWhileAsking = true;
};

} // namespace

TEST_F(OpenFlashTest, AsksForAMovieInTheProgramFolderAndOpensTheChoice)
{
    const QString movie = writeFile(QStringLiteral("Мультфильмы и игры.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    answer(movie);
    window().menu.mnuOpen->trigger();

    EXPECT_EQ(m_request.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(m_request.owner, &window());
    EXPECT_EQ(m_request.title, QStringLiteral("Открыть файл Macromedia Flash..."));
    // The request's folder carries no trailing slash while AppDir ends in one, hence the appended
    // slash before comparing.
    EXPECT_EQ(m_request.folder + QLatin1Char('/'), AppDir);
    EXPECT_TRUE(m_request.mustExist);
    EXPECT_EQ(m_request.defaultExtension, QStringLiteral("swf"));
    ASSERT_EQ(m_request.filters.size(), 1);
    EXPECT_EQ(m_request.filters[0].description, QStringLiteral("Macromedia Flash (*.swf)"));
    EXPECT_EQ(m_request.filters[0].pattern, QStringLiteral("*.swf"));
    EXPECT_EQ(m_statusWhileAsking, QStringLiteral("Открытие файла..."));
    EXPECT_FALSE(m_timerWhileAsking);

    // After a real choice the movie is loaded, the timer runs again and the status becomes ready.
    // A cancel, by contrast, puts back whatever status it found.
    EXPECT_EQ(CurrentMovie.Path, movie);
    EXPECT_TRUE(window().tmrUpdate->enabled());
    EXPECT_EQ(status(), QStringLiteral("Готово"));
}

TEST_F(OpenFlashTest, AChosenFileThatFailsStillRestartsTheTimer)
{
    // A file of plain text is chosen, so the load fails and the caption stays the bare program
    // name. The timer stopped for the dialog must still be switched back on.
    answer(writeFile(QStringLiteral("notes.swf"), QByteArray("plain text, no movie")));
    window().menu.mnuOpen->trigger();
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Vantor"));
    EXPECT_TRUE(window().tmrUpdate->enabled());
}

TEST_F(OpenFlashTest, ACancelRestoresTheTimerAndStatusItFound)
{
    answer(QString());
    // As the movie plays, and as the hidden bar stops its display.
    for (const bool timerOn : { true, false }) {
        SCOPED_TRACE(timerOn ? "timer on" : "timer off");
        control().playing = true;
        window().tmrUpdate->setEnabled(timerOn);
        window().lblStatus->setCaption(QStringLiteral("Воспроизведение"));
        // The FS command from a movie opens the same dialog as the menu item. With the empty
        // answer nothing is loaded, so no control call is recorded, and the playing status and the
        // caller's timer state both come back.
        window().SWF_FSCommand(QStringLiteral("zirkopen"), QString());
        EXPECT_EQ(m_request.title, QStringLiteral("Открыть файл Macromedia Flash..."));
        EXPECT_EQ(m_statusWhileAsking, QStringLiteral("Открытие файла..."));
        EXPECT_FALSE(m_timerWhileAsking);
        EXPECT_EQ(status(), QStringLiteral("Воспроизведение"));
        EXPECT_EQ(window().tmrUpdate->enabled(), timerOn);
        EXPECT_TRUE(takeCalls().isEmpty());
    }
}
