/*
 * Tests ReadHeader on movies built with swfbuilder and on hand-made byte strings. ReadHeader
 * returns an empty string and fills CurrentMovie on success, or returns a message. For a
 * compressed movie it writes a 21-byte header work file into the Backup folder: an "FWS" header
 * followed by the first 13 inflated body bytes, padded with zeros when the body is shorter. Each
 * failure case first records a known movie, then checks that CurrentMovie still matches it, that
 * no work file remains, and which text comes back.
 */
#include "platform/SystemMessageBox.h"
#include "player/movie/ReadHeader.h"
#include "tests/player/movie/FileSizeLimit.h"
#include "tests/player/support/PlayerFixture.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QFile>

#include <zlib.h>

using namespace vantor;

namespace {

// These are the two messages ReadHeader itself returns: one for a signature other than "FWS" or
// "CWS", and one for any failure while reading a compressed body.
const QString BadSignature = QStringLiteral("Неверная сигнатура файла");
const QString CompressedReadFailed = QStringLiteral("Ошибка при чтении сжатого фала");

QByteArray bytesOf(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::vector<uint8_t> movie550x400(bool compressed)
{
    swfbuilder::MovieBuilder movie;
    movie.version(6).frameSize(550, 400).compressed(compressed);
    movie.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 50, 50, { 255, 0, 0 }));
    movie.place(1, 1).showFrame(3);
    return movie.build();
}

// A compressed movie whose zlib stream holds exactly body.
QByteArray compressedMovie(const QByteArray& body, int32_t declaredLength)
{
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    QByteArray stream(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
        static_cast<uLong>(body.size()), 9);
    stream.resize(static_cast<qsizetype>(size));
    QByteArray header("CWS\x06", 4);
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>((static_cast<uint32_t>(declaredLength) >> (8 * i)) & 0xFF);
    return header + stream;
}

class ReadHeaderTest : public test::PlayerFixture {
protected:
    // A movie recognised before each failure, so "unchanged" is checkable.
    void recogniseKnownMovie()
    {
        const QString known = writeMovie(QStringLiteral("known.swf"), movie550x400(false));
        ASSERT_EQ(ReadHeader(environment(), known, CurrentMovie), QString());
        m_known = CurrentMovie;
    }
    // Only these four fields are compared; they are enough to tell the known movie from a failed
    // one.
    void expectUnchanged() const
    {
        EXPECT_EQ(CurrentMovie.Path, m_known.Path);
        EXPECT_EQ(CurrentMovie.Width, m_known.Width);
        EXPECT_EQ(CurrentMovie.FileSize, m_known.FileSize);
        EXPECT_EQ(CurrentMovie.Compressed, m_known.Compressed);
    }
    MovieInfo m_known;
};

} // namespace

TEST_F(ReadHeaderTest, RecognisesUncompressedAndCompressedMovies)
{
    for (const bool compressed : { false, true }) {
        const auto bytes = movie550x400(compressed);
        const QString path = writeMovie(compressed ? QStringLiteral("c.swf") : QStringLiteral("u.swf"), bytes);
        ASSERT_EQ(ReadHeader(environment(), path, CurrentMovie), QString());
        EXPECT_EQ(CurrentMovie.Compressed, compressed);
        EXPECT_EQ(CurrentMovie.Version, 6);
        EXPECT_EQ(CurrentMovie.Width, 550);
        EXPECT_EQ(CurrentMovie.Height, 400);
        EXPECT_EQ(CurrentMovie.FileSize, static_cast<int64_t>(bytes.size()));
        EXPECT_EQ(CurrentMovie.Path, path);
        // 21 is the 8-byte header plus the 13 body bytes that the header work file holds.
        EXPECT_GE(CurrentMovie.DeclaredLength, 21);
    }
}

TEST_F(ReadHeaderTest, CompressedMovieLeavesItsHeaderWorkFile)
{
    const auto bytes = movie550x400(true);
    const QString path = writeMovie(QStringLiteral("Intro.SWF"), bytes);
    ASSERT_EQ(ReadHeader(environment(), path, CurrentMovie), QString());
    // The last status text ReadHeader writes for a compressed movie is the decompression step.
    ASSERT_FALSE(m_statuses.isEmpty());
    EXPECT_EQ(m_statuses.back(), QStringLiteral("Декомпрессия файла"));

    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 1);
    // The work file name is built by MakeUniqueName from the movie path with the "header" tag and
    // ".tmp", so the ".SWF" extension is dropped.
    EXPECT_TRUE(files[0].contains(QStringLiteral("#Intro!header_"))) << files[0].toStdString();
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".tmp")));

    QFile work(BackupDir + files[0]);
    ASSERT_TRUE(work.open(QIODevice::ReadOnly));
    const QByteArray content = work.readAll();
    ASSERT_EQ(content.size(), 21);
    EXPECT_EQ(content.left(3), QByteArray("FWS"));
    EXPECT_EQ(content.mid(3, 5), bytesOf(bytes).mid(3, 5)); // version and FileLength unchanged
    // The whole body is inflated into a buffer of DeclaredLength bytes; only its first 13 bytes
    // must appear in the work file.
    QByteArray body(reinterpret_cast<const char*>(bytes.data()) + 8, static_cast<qsizetype>(bytes.size() - 8));
    QByteArray inflated(CurrentMovie.DeclaredLength, '\0');
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
                  static_cast<uLong>(body.size())),
        Z_OK);
    EXPECT_EQ(content.mid(8), inflated.left(13));
}

TEST_F(ReadHeaderTest, ShortCompressedBodyIsPaddedWithZeros)
{
    // The body inflates to 3 bytes while the declared length is 100, so the 13-byte window gets 3
    // real bytes and 10 zeros.
    const QString path = writeFile(QStringLiteral("short.swf"), compressedMovie(QByteArray("\x08\x01\x02", 3), 100));
    ASSERT_EQ(ReadHeader(environment(), path, CurrentMovie), QString());
    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 1);
    QFile work(BackupDir + files[0]);
    ASSERT_TRUE(work.open(QIODevice::ReadOnly));
    EXPECT_EQ(work.readAll().mid(8), QByteArray("\x08\x01\x02", 3) + QByteArray(10, '\0'));
    // 0x08 has top five bits 00001, so N=1; the following bits are zero, which gives Xmax=0 and
    // Width 0.
    EXPECT_EQ(CurrentMovie.Width, 0); // N = 1: Xmax is one bit
}

TEST_F(ReadHeaderTest, HeaderOnlyUncompressedFileIsAZeroSizedMovie)
{
    // The FileLength of 8 leaves no body and no RECT at all; version 5 comes from the fourth byte.
    const QString path = writeFile(QStringLiteral("eight.swf"), QByteArray("FWS\x05\x08\0\0\0", 8));
    ASSERT_EQ(ReadHeader(environment(), path, CurrentMovie), QString());
    EXPECT_EQ(CurrentMovie.Width, 0);
    EXPECT_EQ(CurrentMovie.Height, 0);
    EXPECT_EQ(CurrentMovie.Version, 5);
}

TEST_F(ReadHeaderTest, FailuresLeaveTheCurrentMovieUnchanged)
{
    const QByteArray compressed = bytesOf(movie550x400(true));
    const QByteArray body(200, 'x');
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        { "lower-case signature", QByteArray("fws") + bytesOf(movie550x400(false)).mid(3), BadSignature },
        { "other file", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), BadSignature },
        { "8-byte compressed file", compressed.left(8), CompressedReadFailed },
        { "corrupt stream", compressed.left(8) + QByteArray(100, '\x55'), CompressedReadFailed },
        { "truncated stream", compressed.left(compressed.size() / 2), CompressedReadFailed },
        { "declared length below 13", compressedMovie(QByteArray(10, 'a'), 12), CompressedReadFailed },
        { "declared length too small for the body", compressedMovie(body, 150), CompressedReadFailed },
        { "declared length not positive", compressedMovie(body, static_cast<int32_t>(0x80000000u)), CompressedReadFailed },
    };
    recogniseKnownMovie();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(QStringLiteral("bad.swf"), c.bytes);
        EXPECT_EQ(ReadHeader(environment(), path, CurrentMovie), c.expected);
        expectUnchanged();
    }
    // A failed compressed read keeps no work file, whatever step it stopped at.
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(ReadHeaderTest, CompressedMovieNeedsTheBackupFolder)
{
    recogniseKnownMovie();
    const QString path = writeMovie(QStringLiteral("c.swf"), movie550x400(true));
    // The Backup folder is removed after the movie is written, so only the work file has nowhere
    // to go.
    ASSERT_TRUE(QDir(BackupDir).removeRecursively());
    EXPECT_EQ(ReadHeader(environment(), path, CurrentMovie), CompressedReadFailed);
    expectUnchanged();
}

TEST_F(ReadHeaderTest, AWorkFileThatCannotBeWrittenWholeLeavesNothingBehind)
{
    recogniseKnownMovie();
    const QString path = writeMovie(QStringLiteral("c.swf"), movie550x400(true));
    {
        // Room for part of the 21-byte work file only: a full disk.
        test::FileSizeLimit limit(10);
        EXPECT_EQ(ReadHeader(environment(), path, CurrentMovie), CompressedReadFailed);
    }
    expectUnchanged();
    EXPECT_EQ(backupFiles(), QStringList());
}

TEST_F(ReadHeaderTest, UnloadableZlibIsReportedByTheWrapper)
{
    recogniseKnownMovie();
    const QString path = writeMovie(QStringLiteral("c.swf"), movie550x400(true));
    // installZlib(false) makes zlib unloadable. The wrapper shows its own box once, and ReadHeader
    // still returns its compressed-read message.
    installZlib(false);
    EXPECT_EQ(ReadHeader(environment(), path, CurrentMovie), CompressedReadFailed);
    ASSERT_EQ(m_services.messageBox.shown.size(), 1u);
    const platform::test::ShownBox& box = m_services.messageBox.shown.front();
    EXPECT_EQ(box.text, QStringLiteral("Vantor caused the following error :\r\rError Number = 53\rError Description = File not found: zLib.DLL"));
    EXPECT_EQ(box.title, QStringLiteral("  Error  -  File not found: zLib.DLL"));
    expectUnchanged();
}

TEST_F(ReadHeaderTest, UnreadableFileGivesTheSystemsDescription)
{
    recogniseKnownMovie();
    // A missing file and a folder both fail to open. The result is the system's non-empty text,
    // distinct from both of ReadHeader's own messages.
    for (const QString& path : { m_dir.filePath(QStringLiteral("missing.swf")), m_dir.path() }) {
        const QString result = ReadHeader(environment(), path, CurrentMovie);
        EXPECT_FALSE(result.isEmpty());
        EXPECT_NE(result, BadSignature);
        EXPECT_NE(result, CompressedReadFailed);
        expectUnchanged();
    }
}
