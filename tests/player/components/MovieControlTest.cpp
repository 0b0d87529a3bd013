/*
 * Runs real movies through the player window's Flash control. reportingMovie builds a file whose
 * first frame sends the value of zirk!version back as an FSCommand, and the fixture collects every
 * command as "command|arguments". Opening a movie must not set the version, while opening a
 * missing file falls back to the welcome movie, which receives it. Movies run from the event loop,
 * so letEventsRun pumps events for 200 ms before frames and commands are checked.
 */
#include "platform/forms/Label.h"
#include "player/base/Services.h"
#include "player/window/frmPlayer.h"
#include "tests/player/support/PlayerWindowFixture.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

using namespace vantor;

namespace {

// A movie of the given length whose first frame reports what it finds in
// "zirk!version" as an FSCommand, the way a welcome movie reads it.
std::vector<uint8_t> reportingMovie(int frames)
{
    swfbuilder::ActionBuilder actions;
    // getVariable replaces the pushed name with its value, and getUrl2 sends the URL
    // "FSCommand:version" with that value, which arrives at the handler as command "version".
    actions.push("FSCommand:version").push("zirk!version").getVariable().getUrl2(0);
    swfbuilder::MovieBuilder movie;
    movie.frameSize(100, 100).doAction(actions);
    movie.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 50, 50, { 0, 128, 0 }));
    // showFrame(frames) sets the movie's length, which TotalFrames then reports.
    movie.place(1, 1).showFrame(frames);
    return movie.build();
}

class MovieControlTest : public test::EngineWindowFixture {
protected:
    void SetUp() override
    {
        EngineWindowFixture::SetUp();
        // Installed after the base SetUp so window() exists, and before any movie is opened, so no
        // command is missed.
        window().SWF().setFSCommandHandler([this](const QString& command, const QString& arguments) {
            m_commands.append(command + QLatin1Char('|') + arguments);
        });
    }
    // The control runs a loaded movie's first actions from the event loop.
    void letEventsRun()
    {
        QDeadlineTimer deadline(200);
        // Runs for the whole 200 ms rather than stopping at the first command, because some tests
        // also expect frames to advance.
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QStringList m_commands;
};

} // namespace

TEST_F(MovieControlTest, OpenedMovieGoesToTheControl)
{
    const QString path = writeMovie(QStringLiteral("five.swf"), reportingMovie(5));
    OpenMedia(path);
    EXPECT_EQ(window().SWF().TotalFrames(), 5);
    letEventsRun();
    // No version was sent to an opened movie: its variable stays undefined.
    ASSERT_EQ(m_commands.size(), 1);
    // The opened movie still reports once, but what it finds is not the version string.
    EXPECT_NE(m_commands[0], QStringLiteral("version|") + VersionString());
}

TEST_F(MovieControlTest, WelcomeStateLoadsTheWelcomeMovieWithTheVersion)
{
    ASSERT_TRUE(QDir(AppDir).mkpath(QStringLiteral("media")));
    writeMovie(QStringLiteral("app/media/welcome.swf"), reportingMovie(7));
    // missing.swf does not exist, so the window falls back to the welcome movie written under
    // AppDir.
    OpenMedia(m_dir.filePath(QStringLiteral("missing.swf")));
    EXPECT_EQ(window().SWF().TotalFrames(), 7);
    letEventsRun();
    EXPECT_EQ(m_commands, QStringList { QStringLiteral("version|Version 1.0 Build #68") });
    EXPECT_EQ(window().controlBar().status(), QStringLiteral("Готово"));
}

TEST_F(MovieControlTest, MissingWelcomeMovieShowsNothingAndStillEndsReady)
{
    OpenMedia(writeMovie(QStringLiteral("five.swf"), reportingMovie(5)));
    // An empty path, with no welcome movie written, leaves the control empty, dropping the earlier
    // movie's 5 frames, and the status still ends up at the ready text.
    OpenMedia(QString());
    EXPECT_EQ(window().SWF().TotalFrames(), 0);
    EXPECT_EQ(window().controlBar().status(), QStringLiteral("Готово"));
}

TEST_F(MovieControlTest, CompressedAndPlainMoviesPlayAndShowTheirLength)
{
    for (const bool compressed : { false, true }) {
        // Covers both the uncompressed and the zlib-compressed file signatures.
        SCOPED_TRACE(compressed ? "CWS" : "FWS");
        swfbuilder::MovieBuilder builder;
        builder.frameSize(200, 150).frameRate(60).compressed(compressed);
        builder.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 50, 50, { 200, 0, 0 }));
        builder.place(1, 1).showFrame(240);
        OpenMedia(writeMovie(compressed ? QStringLiteral("packed.swf") : QStringLiteral("plain.swf"), builder.build()));

        EXPECT_EQ(window().SWF().TotalFrames(), 240);
        const int32_t before = window().SWF().CurrentFrame();
        letEventsRun();
        EXPECT_GT(window().SWF().CurrentFrame(), before);
        window().controlBar().positionBar().tick();
        // 240 frames are 20 seconds at the display's fixed 12 frames a second.
        EXPECT_TRUE(window().controlBar().timeLabel().caption().endsWith(QStringLiteral("/0:20"))) << window().controlBar().timeLabel().caption().toStdString();
        // While the movie plays, the status shows the playing text.
        EXPECT_EQ(window().controlBar().status(), QStringLiteral("Воспроизведение"));
    }
}
