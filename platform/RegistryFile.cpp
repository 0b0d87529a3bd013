#include "platform/RegistryFile.h"

#include "platform/ErrorCodes.h"
#include "platform/PlatformRoot.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

#include <mutex>
#include <optional>

namespace platform {

namespace {

// A registry far beyond anything the programs store; a larger file is not
// ours and is treated as corrupt rather than read into memory.
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

// How long a writer waits for another before giving up. Writes take
// milliseconds, so this only runs out when a lock holder hangs.
constexpr int lockTimeoutMilliseconds = 10000;

QString rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return QStringLiteral("HKEY_UNKNOWN");
}

enum class FileState { Missing, Valid, Corrupt, Unreadable };

struct FileContents {
    FileState state = FileState::Missing;
    RegistryHive hive;
};

FileContents readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {FileState::Missing, {}};
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::Unreadable, {}};
    // Read in pieces up to the bound: a reported size means nothing for
    // devices and pipes.
    QByteArray bytes;
    char piece[64 * 1024];
    for (;;) {
        const qint64 count = file.read(piece, sizeof piece);
        if (count < 0)
            return {FileState::Unreadable, {}};
        if (count == 0)
            break;
        if (bytes.size() + count > maximumFileSize)
            return {FileState::Corrupt, {}};
        bytes.append(piece, count);
    }
    std::optional<RegistryHive> hive = RegistryHive::fromJson(bytes);
    if (!hive)
        return {FileState::Corrupt, {}};
    return {FileState::Valid, std::move(*hive)};
}

bool moveAside(const QString& path)
{
    const QString base = path + QStringLiteral(".corrupt");
    QString target = base;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('.') + QString::number(n);
    return QFile::rename(path, target);
}

bool writeFile(const QString& path, const RegistryHive& hive)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = hive.toJson();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// QLockFile's own waiting doubles its pauses up to seconds, which starves a
// writer behind a busy one; short random pauses keep two writers taking turns.
bool acquire(QLockFile& lock)
{
    const QDeadlineTimer deadline(lockTimeoutMilliseconds);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    }
    return true;
}

// Serialises the writers of this process; the lock file serialises the
// processes. Without it, threads would poll each other's lock file.
std::mutex& processWriters()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

QString registryFilePath(RegistryRoot root)
{
    return platformRoot() + QStringLiteral("/registry/") + rootName(root) + QStringLiteral(".reg");
}

RegistryHive readRegistry(RegistryRoot root)
{
    return readFile(registryFilePath(root)).hive;
}

long updateRegistry(RegistryRoot root, const std::function<long(RegistryHive&)>& change)
{
    const QString path = registryFilePath(root);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return ERROR_REGISTRY_IO_FAILED;

    const std::lock_guard<std::mutex> threads(processWriters());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!acquire(lock))
        return ERROR_REGISTRY_IO_FAILED;

    FileContents contents = readFile(path);
    if (contents.state == FileState::Unreadable)
        return ERROR_REGISTRY_IO_FAILED;
    const RegistryHive before = contents.hive;
    const long result = change(contents.hive);
    if (result != ERROR_SUCCESS || contents.hive == before)
        return result;
    if (contents.state == FileState::Corrupt && !moveAside(path))
        return ERROR_REGISTRY_IO_FAILED;
    return writeFile(path, contents.hive) ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

} // namespace platform
