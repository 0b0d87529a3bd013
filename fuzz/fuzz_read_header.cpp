// Feeds any bytes to the player's header reader as a movie file. Whatever it
// makes of them, it must keep its word: a recognised movie replaces the
// current one and a failure leaves it alone, a compressed movie leaves one
// 21-byte header work file marked "FWS" and an uncompressed one none, and no
// message box interrupts the user.
#include "platform/SystemFolder.h"
#include "platform/SystemMessageBox.h"
#include "platform/linux/LinuxServices.h"
#include "player/movie/ReadHeader.h"
#include "player/base/ProcessState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The file of the zlib this program runs with, installed as the player's
// "zlib.dll" so that compressed movies get as far as their stream.
QString zlibFile()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&zlibVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_read_header: %s\n", what);
    __builtin_trap();
}

// Notes that a box was asked for instead of showing it.
class BoxWatch final : public platform::MessageBoxService {
public:
    int showExclamation(QWidget*, const QString&, const QString&) override
    {
        shown = true;
        return platform::IDOK;
    }
    bool shown = false;
};

// A player installation in a private temporary folder, set up once for the
// whole run: its platform root (with zlib in the system folder) and its
// program folder with the Backup folder. No window: the header reader needs
// none. The folder goes when the run ends.
class Installation {
public:
    Installation()
    {
        if (!m_root.isValid())
            fail("no temporary folder");
        setenv("VANTOR_PLATFORM_ROOT", m_root.filePath(QStringLiteral("platform")).toLocal8Bit().constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The application lives as long as the process.
        new QApplication(m_argc, m_argv);

        state.AppDir = m_root.filePath(QStringLiteral("app")) + QLatin1Char('/');
        state.BackupDir = state.AppDir + QStringLiteral("Backup/");
        if (!QDir().mkpath(state.BackupDir))
            fail("cannot create the Backup folder");
        if (!QFile::copy(zlibFile(), platform::GetSystemDirectory() + QStringLiteral("/zlib.dll")))
            fail("cannot install zlib");
    }

    QString moviePath() const { return m_root.filePath(QStringLiteral("movie.swf")); }
    bool boxShown() const { return m_boxes.shown; }
    void forgetBox() { m_boxes.shown = false; }
    vantor::MovieEnvironment environment() { return { m_boxes, m_libraries, state.BackupDir, {} }; }

    vantor::ProcessState state;

private:
    QTemporaryDir m_root { QDir::tempPath() + QStringLiteral("/fuzz_read_header-XXXXXX") };
    int m_argc = 1;
    char m_name[17] = "fuzz_read_header";
    char* m_argv[2] = { m_name, nullptr };
    BoxWatch m_boxes;
    platform::SystemLibraries m_libraries;
};

bool writeMovie(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}

QByteArray takeWorkFiles(const QString& backupDir, QStringList& names)
{
    QDir backup(backupDir);
    names = backup.entryList(QDir::Files | QDir::Hidden);
    QByteArray first;
    for (const QString& name : names) {
        QFile file(backup.filePath(name));
        if (first.isEmpty() && file.open(QIODevice::ReadOnly))
            first = file.readAll();
        file.close();
        file.remove();
    }
    return first;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Installation installation;
    vantor::MovieInfo& CurrentMovie = installation.state.CurrentMovie;

    const QString path = installation.moviePath();
    if (!writeMovie(path, data, size))
        fail("cannot write the movie file");
    CurrentMovie = vantor::MovieInfo {};
    installation.forgetBox();

    const QString error = vantor::ReadHeader(installation.environment(), path, CurrentMovie);

    QStringList workFiles;
    const QByteArray work = takeWorkFiles(installation.state.BackupDir, workFiles);
    if (installation.boxShown())
        fail("a message box was shown");
    if (!error.isEmpty()) {
        if (!CurrentMovie.Path.isEmpty())
            fail("a failed read replaced the current movie");
        if (!workFiles.isEmpty())
            fail("a failed read left a work file");
        return 0;
    }

    const bool compressed = size >= 3 && data[0] == 'C' && data[1] == 'W' && data[2] == 'S';
    if (CurrentMovie.Path != path || CurrentMovie.Compressed != compressed)
        fail("the current movie does not describe the file read");
    if (CurrentMovie.FileSize != static_cast<int64_t>(size) || CurrentMovie.Width < 0 || CurrentMovie.Height < 0)
        fail("the current movie has an impossible size");
    if (!compressed && !workFiles.isEmpty())
        fail("an uncompressed movie left a work file");
    if (compressed
        && (workFiles.size() != 1 || work.size() != 21 || !work.startsWith("FWS")
            || work.mid(3, 5) != QByteArray(reinterpret_cast<const char*>(data) + 3, 5)))
        fail("a compressed movie did not leave one header work file");
    return 0;
}
