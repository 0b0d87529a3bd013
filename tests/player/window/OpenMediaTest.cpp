/*
 * Runs OpenMedia against a working engine window with real movie files and checks which movie
 * becomes current, along with the status and the caption. smallMovie builds a 320 by 240 movie
 * holding one blue 50 by 50 square, plain or compressed. The tests cover four situations: paths
 * taken from a command line split at spaces, and failures that must leave the previously opened
 * movie current. They also cover caption shortening for long paths and a compressed movie that
 * cannot open once the backup folder is gone.
 */
#include "platform/forms/Label.h"
#include "platform/ProgramFolder.h"
#include "player/base/Services.h"
#include "player/window/frmPlayer.h"
#include "tests/player/support/PlayerWindowFixture.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QDir>

using namespace vantor;

namespace {

std::vector<uint8_t> smallMovie(bool compressed)
{
    swfbuilder::MovieBuilder movie;
    movie.frameSize(320, 240).compressed(compressed);
    movie.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 50, 50, { 0, 0, 255 }));
    movie.place(1, 1).showFrame();
    return movie.build();
}

// Uses the engine fixture rather than the one in the other window tests, so the movie really loads
// and CurrentMovie reports its width.
class OpenMediaTest : public test::EngineWindowFixture {
protected:
    QString caption() { return window().windowTitle(); }
    QString status() { return window().controlBar().status(); }
};

} // namespace

TEST_F(OpenMediaTest, OpensMoviesNamedOnTheCommandLine)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("My Movies"));
    const QString plain = writeMovie(QStringLiteral("My Movies/plain movie.swf"), smallMovie(false));
    const QString compressed = writeMovie(QStringLiteral("My Movies/packed movie.swf"), smallMovie(true));

    for (const QString& path : { plain, compressed }) {
        // The shell hands the path over in pieces when it holds spaces; quotes
        // may survive inside an argument too.
        const QStringList argv { QStringLiteral("vantor"), QLatin1Char('"') + path.section(QLatin1Char(' '), 0, 1),
            path.section(QLatin1Char(' '), 2) + QLatin1Char('"') };
        // The path is cut after its second space-separated piece. With a folder free of spaces,
        // ".../My Movies/plain movie.swf" arrives as one argument ending in "plain" and a second,
        // "movie.swf", ending in a quote. commandLineArguments must rejoin these into the original
        // path.
        OpenMedia(platform::commandLineArguments(argv));
        EXPECT_EQ(CurrentMovie.Path, path);
        EXPECT_EQ(CurrentMovie.Width, 320);
        EXPECT_EQ(status(), QStringLiteral("Готово"));
        EXPECT_EQ(caption(), QStringLiteral("Vantor  [") + ShortenPath(path, 50) + QLatin1Char(']'));
    }
    // Only the last movie opened, the compressed one, is current at this point.
    EXPECT_TRUE(CurrentMovie.Compressed);
    EXPECT_EQ(backupFiles().size(), 1); // the compressed movie's header work file
}

TEST_F(OpenMediaTest, FailuresEndInTheWelcomeState)
{
    const QString known = writeMovie(QStringLiteral("known.swf"), smallMovie(false));
    // A movie is opened first so that each failure below can be seen to keep it current rather
    // than clear it.
    OpenMedia(known);
    ASSERT_EQ(CurrentMovie.Path, known);

    QDir(m_dir.path()).mkpath(QStringLiteral("folder.swf"));
    struct Case {
        const char* what;
        QString path;
    } cases[] = {
        { "empty path", QString() },
        { "missing file", m_dir.filePath(QStringLiteral("missing.swf")) },
        { "folder", m_dir.filePath(QStringLiteral("folder.swf")) },
        { "hidden file", writeMovie(QStringLiteral(".hidden.swf"), smallMovie(false)) },
        { "7-byte file", writeFile(QStringLiteral("seven.swf"), QByteArray("FWS\x05\x08\0\0", 7)) },
        { "text file", writeFile(QStringLiteral("notes.swf"), QByteArray("just some text, not a movie\n")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMedia(c.path);
        // Every failure ends on the ready status and the bare caption, whatever step it failed at.
        EXPECT_EQ(status(), QStringLiteral("Готово"));
        EXPECT_EQ(caption(), QStringLiteral("Vantor"));
        EXPECT_EQ(CurrentMovie.Path, known);
    }
}

TEST_F(OpenMediaTest, LongPathsAreShortenedInTheCaption)
{
    const QString folder = QStringLiteral("a-rather-long-folder-name-for-archived-movies");
    QDir(m_dir.path()).mkpath(folder);
    const QString path = writeMovie(folder + QStringLiteral("/intro.swf"), smallMovie(false));
    ASSERT_GT(path.size(), 50);
    OpenMedia(path);
    // Shortening keeps the last 47 characters behind three dots, 50 characters in all, matching
    // the limit given to ShortenPath.
    EXPECT_EQ(caption(), QStringLiteral("Vantor  [...") + path.right(47) + QLatin1Char(']'));
}

TEST_F(OpenMediaTest, CompressedMovieFailsWithoutTheBackupFolder)
{
    const QString path = writeMovie(QStringLiteral("packed.swf"), smallMovie(true));
    // With BackupDir removed, the compressed movie's open fails: the caption stays bare and the
    // path never becomes current.
    ASSERT_TRUE(QDir(BackupDir).removeRecursively());
    OpenMedia(path);
    EXPECT_EQ(caption(), QStringLiteral("Vantor"));
    EXPECT_NE(CurrentMovie.Path, path);
}
