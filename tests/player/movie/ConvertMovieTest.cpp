#include "platform/SystemFolder.h"
#include "platform/SystemMessageBox.h"
#include "player/movie/CompressData.h"
#include "player/movie/ConvertMovie.h"
#include "player/movie/MakeUniqueName.h"
#include "player/movie/MovieBackup.h"
#include "player/movie/ReadHeader.h"
#include "tests/player/movie/FileSizeLimit.h"
#include "tests/player/support/PlayerFixture.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <zlib.h>

#include <optional>
#include <random>

#include <sys/stat.h>

using namespace vantor;

namespace {

const QString DecompressFailed = QStringLiteral("Ошибка при распаковке файла.");
const QString CompressFailed = QStringLiteral("Ошибка при сжатии файла.");
const QStringList DecompressStatuses { QStringLiteral("Чтение файла"), QStringLiteral("Декомпрессия файла"), QStringLiteral("Запись"),
    QStringLiteral("Готово") };
const QStringList CompressStatuses { QStringLiteral("Чтение файла"), QStringLiteral("Сжатие файла"), QStringLiteral("Запись"),
    QStringLiteral("Готово") };

QByteArray bytesOf(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QByteArray header(const char* signature, qsizetype fileLength)
{
    QByteArray bytes(signature, 3);
    bytes += '\x07';
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<uint32_t>(fileLength) >> (8 * i)) & 0xFF);
    return bytes;
}

// An uncompressed movie file around body, with the FileLength that body gives.
QByteArray plainMovie(const QByteArray& body)
{
    return header("FWS", body.size() + 8) + body;
}

QByteArray deflate(const QByteArray& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray stream(static_cast<qsizetype>(size), '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                  static_cast<uLong>(bytes.size()), 9),
        Z_OK);
    stream.resize(static_cast<qsizetype>(size));
    return stream;
}

QByteArray inflate(const QByteArray& stream, qsizetype capacity)
{
    QByteArray bytes(capacity, '\0');
    uLongf size = static_cast<uLongf>(capacity);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                  static_cast<uLong>(stream.size())),
        Z_OK);
    bytes.resize(static_cast<qsizetype>(size));
    return bytes;
}

// The compressed form of an uncompressed movie file, as zlib makes it.
QByteArray compressedMovie(const QByteArray& plain)
{
    return QByteArray("CWS") + plain.mid(3, 5) + deflate(plain.mid(8));
}

QByteArray shapesMovie(bool compressed)
{
    swfbuilder::MovieBuilder movie;
    movie.version(6).frameSize(550, 400).compressed(compressed);
    for (uint16_t id = 1; id <= 20; ++id) {
        movie.defineShape(id, swfbuilder::ShapeBuilder::filledRectangle(id, 2 * id, 50, 30, { static_cast<uint8_t>(10 * id), 0, 0 }));
        movie.place(id, id);
    }
    movie.showFrame(2);
    return bytesOf(movie.build());
}

QByteArray noise(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct Box {
    QString text;
    QString title;
    QWidget* owner = nullptr;
};

// Runs the menu command against a movie in a folder of its own, watching the
// message boxes it shows and the status texts it writes.
class ConvertMovieTest : public test::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("movies")));
        m_services.messageBox.handler = [this](QWidget* owner, const QString& text, const QString& title) {
            m_boxes.push_back({ text, title, owner });
            return platform::IDOK;
        };
    }

    QString moviesDir() const { return m_dir.filePath(QStringLiteral("movies")); }
    QString putMovie(const QByteArray& bytes, const QString& name = QStringLiteral("Intro.swf")) const
    {
        return writeFile(QStringLiteral("movies/") + name, bytes);
    }
    // Opens the movie as the player does, so CurrentMovie describes it.
    void open(const QString& path)
    {
        ASSERT_EQ(ReadHeader(environment(), path, CurrentMovie), QString());
        m_statuses.clear();
    }
    // A record of the open movie made by hand: one the header reader would
    // refuse, or one that no longer matches the file.
    void record(const QString& path, bool compressed)
    {
        CurrentMovie = MovieInfo {};
        CurrentMovie.Compressed = compressed;
        CurrentMovie.Path = path;
    }
    // What the Backup folder holds besides the header work files of opening.
    QStringList backupCopies() const
    {
        QStringList files = QDir(BackupDir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        files.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".tmp")); });
        return files;
    }
    QStringList movieFolder() const { return QDir(moviesDir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    void convert()
    {
        mnuCompress_Click(environment(), CurrentMovie, nullptr);
    }
    // A failed command: its one box (after any of the wrapper's), the movie
    // as it was, nothing beside it, and no backup copy.
    void expectFailure(const QString& path, const QByteArray& before, const QString& text)
    {
        ASSERT_FALSE(m_boxes.empty());
        EXPECT_EQ(m_boxes.back().text, text);
        EXPECT_EQ(m_boxes.back().title, QStringLiteral("Vantor"));
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(movieFolder(), QStringList { QFileInfo(path).fileName() });
        EXPECT_EQ(backupCopies(), QStringList());
    }

    std::vector<Box> m_boxes;
};

} // namespace

TEST_F(ConvertMovieTest, DecompressesToTheDeclaredLengthAndKeepsABackup)
{
    const QByteArray original = shapesMovie(true);
    const QString path = putMovie(original);
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
        | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    open(path);
    const MovieInfo opened = CurrentMovie;
    ASSERT_TRUE(opened.Compressed);

    convert();

    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_statuses, DecompressStatuses);
    const QByteArray converted = readFile(path);
    ASSERT_EQ(converted.size(), opened.DeclaredLength);
    EXPECT_EQ(converted.left(3), QByteArray("FWS"));
    EXPECT_EQ(converted.mid(3, 5), original.mid(3, 5)); // Version and FileLength
    EXPECT_EQ(converted.mid(8), inflate(original.mid(8), opened.DeclaredLength));
    EXPECT_EQ(movieFolder(), QStringList { QStringLiteral("Intro.swf") });
    EXPECT_EQ(QFile::permissions(path), permissions);

    const QStringList copies = backupCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("#movies#Intro!compressed_original_[0-9A-F]{1,5}\\.swf$")).match(copies[0]).hasMatch())
        << copies[0].toStdString();
    EXPECT_EQ(readFile(BackupDir + copies[0]), original);

    // The record of the open movie is not brought up to date.
    EXPECT_TRUE(CurrentMovie.Compressed);
    EXPECT_EQ(CurrentMovie.FileSize, opened.FileSize);
}

TEST_F(ConvertMovieTest, CompressingThenDecompressingGivesBackTheStartingBytes)
{
    const struct {
        const char* what;
        QByteArray movie;
    } cases[] = {
        { "shapes", shapesMovie(false) },
        { "one body byte", plainMovie(QByteArray("\x44", 1)) },
        // Noise does not shrink: the output needs the room zlib's worst case needs.
        { "incompressible 10000-byte body", plainMovie(noise(10000, 1)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = putMovie(c.movie, QStringLiteral("round.swf"));
        QDir(BackupDir).removeRecursively();
        QDir().mkpath(BackupDir);
        open(path);

        convert();
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(m_statuses, CompressStatuses);
        const QByteArray compressed = readFile(path);
        EXPECT_EQ(compressed.left(3), QByteArray("CWS"));
        EXPECT_EQ(compressed.mid(3, 5), c.movie.mid(3, 5));
        // Behind the header: exactly the bytes compress2 produces at level 9.
        EXPECT_EQ(compressed.mid(8), deflate(c.movie.mid(8)));

        // A one-byte body is too short for the header reader to reopen.
        record(path, true);
        m_statuses.clear();
        convert();
        EXPECT_EQ(m_statuses, DecompressStatuses);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(readFile(path), c.movie);
        EXPECT_EQ(movieFolder(), QStringList { QStringLiteral("round.swf") });

        // One backup of each form, each holding the file as it was.
        const QStringList copies = backupCopies();
        ASSERT_EQ(copies.size(), 2);
        for (const QString& copy : copies) {
            const bool ofPlain = copy.contains(QStringLiteral("!uncompressedoriginal_"));
            EXPECT_TRUE(ofPlain || copy.contains(QStringLiteral("!compressed_original_"))) << copy.toStdString();
            EXPECT_EQ(readFile(BackupDir + copy), ofPlain ? c.movie : compressed);
        }
    }
}

TEST_F(ConvertMovieTest, WhatCannotBeConvertedFailsBeforeAnythingIsWritten)
{
    const QByteArray plain = shapesMovie(false);
    const QByteArray compressed = compressedMovie(plain);
    const struct {
        const char* what;
        QByteArray file;
        bool recordSaysCompressed;
        QString box;
    } cases[] = {
        { "uncompressed on disk, compressed in the record", plain, true, DecompressFailed },
        { "compressed on disk, uncompressed in the record", compressed, false, CompressFailed },
        { "compressed header without a body", compressed.left(8), true, DecompressFailed },
        { "uncompressed header without a body", plain.left(8), false, CompressFailed },
        { "shorter than a header", plain.left(5), false, CompressFailed },
        { "corrupt stream", compressed.left(8) + QByteArray(300, '\x55'), true, DecompressFailed },
        { "truncated stream", compressed.left(compressed.size() - 10), true, DecompressFailed },
        { "FileLength too small for the stream", header("CWS", 20) + compressed.mid(8), true, DecompressFailed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.clear();
        const QString path = putMovie(c.file);
        record(path, c.recordSaysCompressed);
        convert();
        ASSERT_EQ(m_boxes.size(), 1u);
        expectFailure(path, c.file, c.box);
        EXPECT_FALSE(m_statuses.contains(QStringLiteral("Готово")));
    }
}

TEST(CompressedCapacity, FollowsTheSizeFormula)
{
    const struct {
        int64_t length;
        int64_t room;
    } cases[] = {
        { 0, 15 },
        { 10000, 10025 },
        { 500, 516 }, // 515.5: the tie goes to the even integer
        { 1500, 1516 }, // 1516.5
        { 2500, 2518 }, // 2517.5
        { 67108864, 67175988 }, // 64 MiB
        { 3000000000, 3003000015 }, // past 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompressedCapacity(c.length), c.room) << c.length;
    // The room is never less than zlib's worst case, so level 9 always fits.
    for (const int64_t length : { 0LL, 1LL, 4095LL, 4096LL, 10000LL, 1LL << 20, 1LL << 31 })
        EXPECT_GE(CompressedCapacity(length), static_cast<int64_t>(compressBound(static_cast<uLong>(length)))) << length;
}



TEST_F(ConvertMovieTest, WriteFailureLeavesTheMovieByteForByteAndNothingBeside)
{
    // A movie that is large uncompressed and small compressed: with the limit
    // between the two sizes, the uncompressed file fails to be written: the
    // converted movie when decompressing, the backup copy when compressing.
    QByteArray body;
    for (int i = 0; body.size() < (1 << 20); ++i)
        body += QByteArray::number(i % 977) + ' ';
    const QByteArray plain = plainMovie(body);
    const QByteArray compressed = compressedMovie(plain);
    ASSERT_LT(compressed.size() * 4, plain.size());

    for (const QByteArray& bytes : { compressed, plain }) {
        const bool decompressing = bytes.startsWith("CWS");
        SCOPED_TRACE(decompressing ? "decompressing" : "compressing");
        m_boxes.clear();
        const QString path = putMovie(bytes);
        open(path);
        {
            test::FileSizeLimit limit(static_cast<rlim_t>(plain.size() / 2));
            convert();
        }
        ASSERT_EQ(m_boxes.size(), 1u);
        expectFailure(path, bytes, decompressing ? DecompressFailed : CompressFailed);
    }
}

TEST_F(ConvertMovieTest, AFolderThatTakesNoFileLeavesTheMovieAsItWasAndNoBackup)
{
    // A missing Backup folder; and a movie on a medium the user may read but
    // not write, where the converted file cannot be written beside it while
    // the Backup folder takes files.
    for (const bool readOnlyMovieFolder : { false, true }) {
        for (const bool compressed : { true, false }) {
            SCOPED_TRACE(std::string(readOnlyMovieFolder ? "read-only movie folder, " : "no Backup folder, ")
                + (compressed ? "decompressing" : "compressing"));
            m_boxes.clear();
            ASSERT_TRUE(QDir().mkpath(BackupDir));
            const QByteArray bytes = shapesMovie(compressed);
            const QString path = putMovie(bytes);
            open(path);
            {
                std::optional<test::ReadOnlyFolder> readOnly;
                if (readOnlyMovieFolder)
                    readOnly.emplace(moviesDir());
                else
                    ASSERT_TRUE(QDir(BackupDir).removeRecursively());
                convert();
            }
            ASSERT_EQ(m_boxes.size(), 1u);
            expectFailure(path, bytes, compressed ? DecompressFailed : CompressFailed);
        }
    }
}

TEST_F(ConvertMovieTest, AMovieThatCannotBeReplacedTakesItsBackupCopyWithIt)
{
    // Decompression copies the movie once its converted file is written, and
    // only then renames that file over the movie. Here a folder has taken
    // the movie's place by then, so the rename fails after the copy exists.
    const QString path = putMovie(shapesMovie(true));
    open(path);
    MovieEnvironment env = environment();
    env.status = [&](const QString& text) {
        m_statuses << text;
        if (text == QStringLiteral("Запись")) {
            QFile::remove(path);
            QDir().mkpath(path + QStringLiteral("/inside"));
        }
    };
    mnuCompress_Click(env, CurrentMovie, nullptr);

    EXPECT_EQ(m_statuses, DecompressStatuses.mid(0, 3));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, DecompressFailed);
    EXPECT_EQ(backupCopies(), QStringList());
    EXPECT_EQ(movieFolder(), QStringList()); // no converted file left beside it
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(ConvertMovieTest, HeaderReadingAndConversionNeedNoWindow)
{
    const QString path = putMovie(shapesMovie(true));
    EXPECT_EQ(ReadHeader(environment(), path, CurrentMovie), QString());
    EXPECT_EQ(CurrentMovie.Width, 550);
    convert();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(readFile(path).startsWith("FWS"));
    // A failure's box has no window to sit over.
    record(path, true);
    convert();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, DecompressFailed);
    // Nothing along the way made a window.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(ConvertMovieTest, ConvertedMovieKeepsItsPermissionBits)
{
    for (const bool compressed : { true, false }) {
        for (const mode_t mode : { mode_t(0600), mode_t(0644), mode_t(0755), mode_t(0640) }) {
            SCOPED_TRACE(std::string(compressed ? "decompressing " : "compressing ") + std::to_string(mode));
            m_boxes.clear();
            const QString path = putMovie(shapesMovie(compressed));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
            open(path);
            convert();
            EXPECT_TRUE(m_boxes.empty());
            struct stat converted {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &converted), 0);
            EXPECT_EQ(converted.st_mode & 07777, mode);
            EXPECT_EQ(readFile(path).left(3), QByteArray(compressed ? "FWS" : "CWS"));
        }
    }
}

TEST_F(ConvertMovieTest, UnloadableZlibIsReportedByTheWrapperFirst)
{
    for (const bool compressed : { true, false }) {
        SCOPED_TRACE(compressed ? "decompressing" : "compressing");
        m_boxes.clear();
        const QByteArray bytes = shapesMovie(compressed);
        const QString path = putMovie(bytes);
        open(path);
        installZlib(false);
        convert();
        installZlib(true);
        ASSERT_EQ(m_boxes.size(), 2u);
        EXPECT_EQ(m_boxes[0].text,
            QStringLiteral("Vantor caused the following error :\r\rError Number = 53\rError Description = File not found: zLib.DLL"));
        EXPECT_EQ(m_boxes[0].title, QStringLiteral("  Error  -  File not found: zLib.DLL"));
        expectFailure(path, bytes, compressed ? DecompressFailed : CompressFailed);
    }
}

TEST_F(ConvertMovieTest, ZlibThatIsThereButDoesNotLoadIsReportedWithTheLoadersReason)
{
    // Not a library at all, under a name in another letter case.
    installZlib(false);
    const QString broken = platform::GetSystemDirectory() + QStringLiteral("/ZLIB.dll");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared library");
    }
    const QByteArray bytes = shapesMovie(true);
    const QString path = putMovie(bytes);
    record(path, true);
    convert();
    QFile::remove(broken);
    installZlib(true);

    ASSERT_EQ(m_boxes.size(), 2u);
    const QString prefix = QStringLiteral("Vantor caused the following error :\r\rError Number = 48\rError Description = Error in loading DLL: ");
    EXPECT_TRUE(m_boxes[0].text.startsWith(prefix)) << m_boxes[0].text.toStdString();
    // The loader's own words name the file it tried.
    EXPECT_TRUE(m_boxes[0].text.contains(broken)) << m_boxes[0].text.toStdString();
    EXPECT_TRUE(m_boxes[0].title.startsWith(QStringLiteral("  Error  -  Error in loading DLL: ")));
    expectFailure(path, bytes, DecompressFailed);
}

TEST_F(ConvertMovieTest, ConversionsInARowNeverReplaceABackup)
{
    // Before each conversion the name it would draw first is taken. The
    // names are drawn from a generator seeded by the clock in milliseconds,
    // so a conversion that starts within the same tick meets the taken name.
    QMap<QString, QByteArray> taken;
    QList<QByteArray> originals;
    for (int run = 0; run < 5; ++run) {
        const QByteArray original = compressedMovie(plainMovie(noise(200 + run, static_cast<unsigned>(run))));
        originals << original;
        const QString path = putMovie(original);
        const QString name = MakeUniqueName(path, QStringLiteral("compressed_original"), QStringLiteral(".swf"));
        // A name drawn in the same tick as the previous conversion's is that
        // conversion's backup: it is taken already, and must not be
        // overwritten here.
        if (!taken.contains(name) && !QFile::exists(BackupDir + name)) {
            taken[name] = "earlier backup " + QByteArray::number(run);
            writeFile(QStringLiteral("app/Backup/") + name, taken[name]);
        }
        record(path, true);
        convert();
        EXPECT_TRUE(m_boxes.empty());
    }
    QList<QByteArray> made;
    for (const QString& copy : backupCopies()) {
        if (taken.contains(copy))
            EXPECT_EQ(readFile(BackupDir + copy), taken[copy]);
        else
            made << readFile(BackupDir + copy);
    }
    ASSERT_EQ(made.size(), originals.size());
    for (const QByteArray& original : originals)
        EXPECT_TRUE(made.contains(original));
}

TEST_F(ConvertMovieTest, TakenBackupNameIsDrawnAgainInTheSameForm)
{
    const QString taken = QStringLiteral("#movies#Intro!compressed_original_1F2A.swf");
    writeFile(QStringLiteral("app/Backup/") + taken, QByteArray("earlier backup"));

    const QString free = QStringLiteral("#movies#Intro!compressed_original_3.swf");
    EXPECT_EQ(reserveUniqueName(BackupDir, free), free);
    EXPECT_TRUE(QFileInfo::exists(BackupDir + free));

    const QString drawn = reserveUniqueName(BackupDir, taken);
    EXPECT_NE(drawn, taken);
    EXPECT_NE(drawn, free);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#movies#Intro!compressed_original_[0-9A-F]{1,5}\\.swf$")).match(drawn).hasMatch())
        << drawn.toStdString();
    EXPECT_TRUE(QFileInfo::exists(BackupDir + drawn));
    EXPECT_EQ(readFile(BackupDir + taken), QByteArray("earlier backup"));

    ASSERT_TRUE(QDir(BackupDir).removeRecursively());
    EXPECT_EQ(reserveUniqueName(BackupDir, free), QString());
}
