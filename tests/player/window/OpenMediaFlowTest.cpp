/*
 * Feeds OpenMedia one path per outcome and checks the exact sequence of statuses shown, the
 * control calls made and the window state left behind. The outcomes range from missing or
 * unreadable files, through unrecognised data, to plain and compressed movies. Movies come from
 * the swfbuilder tool, so each test chooses the frame size and compression. Further tests check
 * that a successful open resizes the client area to the movie frame plus the 64-pixel control bar
 * and relabels the compression command. They also check that an oversized declared frame still
 * leaves the window on the screen.
 */
#include "platform/forms/Timer.h"
#include "player/base/Services.h"
#include "tests/player/support/PlayerWindowFixture.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QAction>
#include <QDir>
#include <QScreen>

#include <sys/stat.h>

using namespace vantor;

namespace {

// Builds a one-frame movie with the given frame size. compressed picks the packed form, which
// sends OpenMedia through its read and decompress statuses.
std::vector<uint8_t> movie(int width, int height, bool compressed)
{
    swfbuilder::MovieBuilder builder;
    builder.frameSize(width, height).compressed(compressed);
    builder.showFrame();
    return builder.build();
}

class OpenMediaFlowTest : public test::PlayerWindowFixture { };

} // namespace

TEST_F(OpenMediaFlowTest, EachOutcomeShowsItsStatusesAndEndsInItsState)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("folder.swf"));
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.swf"));
    // A named pipe exists on disk but is not a regular file, and it must end in the same not-found
    // outcome as a missing file or a folder. mkfifo returns 0 on success, so the assertion stops
    // the test if the pipe could not be made.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    // The call expected first when a failure loads the welcome movie instead; AppDir already ends
    // in a slash.
    const QString welcome = QStringLiteral("LoadMovie(0,%1media/welcome.swf)").arg(AppDir);

    const struct {
        const char* what;
        QString path;
        QStringList statuses;
        bool opened;
    } cases[] = {
        { "missing", m_dir.filePath(QStringLiteral("missing.swf")), { "Файл не найден", "Готово" }, false },
        { "folder", m_dir.filePath(QStringLiteral("folder.swf")), { "Файл не найден", "Готово" }, false },
        { "pipe", pipe, { "Файл не найден", "Готово" }, false },
        { "hidden", writeMovie(QStringLiteral(".hidden.swf"), movie(10, 10, false)), { "Файл не найден", "Готово" }, false },
        { "7 bytes", writeFile(QStringLiteral("seven.swf"), QByteArray("FWS\x05\x08\0\0", 7)), { "Готово" }, false },
        { "text", writeFile(QStringLiteral("notes.swf"), QByteArray("not a movie at all")),
            { "Открытие медиа...", "Файл не распознан", "Готово" }, false },
        { "header only", writeFile(QStringLiteral("Фильм с пробелами.swf"), QByteArray("FWS\x05\x08\0\0\0", 8)),
            { "Открытие медиа...", "Загрузка медиа...", "Готово" }, true },
        { "compressed", writeMovie(QStringLiteral("packed.swf"), movie(550, 400, true)),
            { "Открытие медиа...", "Чтение файла", "Декомпрессия файла", "Загрузка медиа...", "Готово" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Before each case the timer is switched on and the info command set to the opposite of
        // the expected result. Both checks below therefore prove that OpenMedia itself changed
        // them.
        window().controlBar().updateTimer().setEnabled(true);
        window().menu().mnuInfo->setEnabled(!c.opened);
        OpenMedia(c.path);
        // The seven-byte file shows no opening status at all, while the text file shows opening
        // and then not recognised. Only recognised data reaches the loading status, and only
        // compressed data shows reading and decompressing.
        EXPECT_EQ(takeStatuses(), c.statuses);
        // On every failure the timer ends switched off; only an opened movie leaves it running.
        EXPECT_EQ(window().controlBar().updateTimer().enabled(), c.opened);
        EXPECT_EQ(window().menu().mnuInfo->isEnabled(), c.opened);
        const QStringList calls = takeCalls();
        if (c.opened) {
            EXPECT_EQ(calls, QStringList { QStringLiteral("Movie=%1").arg(c.path) });
            // The caption has two spaces before the bracketed path, which is shortened to at most
            // 50 characters.
            EXPECT_EQ(window().windowTitle(), QStringLiteral("Vantor  [%1]").arg(ShortenPath(c.path, 50)));
        } else {
            EXPECT_EQ(calls.value(0), welcome);
            EXPECT_EQ(window().windowTitle(), QStringLiteral("Vantor"));
        }
    }
}

TEST_F(OpenMediaFlowTest, OpeningFitsTheWindowToTheFrameAndNamesTheCompressionCommand)
{
    OpenMedia(writeMovie(QStringLiteral("packed.swf"), movie(550, 400, true)));
    // The client size is the 550 by 400 frame plus 64 for the control bar, and the movie widget
    // gets exactly the frame.
    EXPECT_EQ(window().clientSize(), QSize(550, 400 + 64));
    EXPECT_EQ(window().SWF().widget()->size(), QSize(550, 400));
    EXPECT_EQ(window().menu().mnuCompress->text(), QStringLiteral("Снять сжатие"));
    // For a compressed movie the command is captioned as removing compression and is disabled; a
    // plain movie gets the compress caption instead.
    EXPECT_FALSE(window().menu().mnuCompress->isEnabled());

    OpenMedia(writeMovie(QStringLiteral("plain.swf"), movie(320, 240, false)));
    EXPECT_EQ(window().clientSize(), QSize(320, 240 + 64));
    EXPECT_EQ(window().menu().mnuCompress->text(), QStringLiteral("Сжать..."));

    // A failure leaves the zoom and the compression command as they were.
    OpenMedia(QString());
    EXPECT_EQ(window().clientSize(), QSize(320, 240 + 64));
    EXPECT_EQ(window().menu().mnuCompress->text(), QStringLiteral("Сжать..."));
}

TEST_F(OpenMediaFlowTest, AHugeDeclaredFrameKeepsTheWindowOnTheScreen)
{
    // A 100000 by 100000 frame would be far larger than any screen, yet the window's frame
    // geometry must still fit the available area.
    OpenMedia(writeMovie(QStringLiteral("huge.swf"), movie(100000, 100000, false)));
    const QRect area = window().screen()->availableGeometry();
    EXPECT_LE(window().frameGeometry().width(), area.width());
    EXPECT_LE(window().frameGeometry().height(), area.height());
}
