#include "platform/Library.h"

#include "platform/ProgramFolder.h"
#include "platform/SystemFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

namespace platform {

namespace {

// Like Windows' last error, the reason is kept per thread.
thread_local QString lastError;

QString loaderError()
{
    const char* reason = dlerror();
    return reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown loader error");
}

// The file in folder whose name equals name regardless of case; an exact
// match wins over the others, which are taken in sorted order.
QString findIgnoringCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name) && !QFileInfo(dir.filePath(name)).isDir())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

HMODULE loadFile(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return static_cast<HMODULE>(handle);
}

} // namespace

HMODULE LoadLibrary(const QString& name)
{
    if (name.isEmpty()) {
        lastError = QStringLiteral("LoadLibrary: no library name given");
        return nullptr;
    }
    if (name.contains(QLatin1Char('/'))) {
        if (HMODULE module = loadFile(name))
            return module;
        lastError = QStringLiteral("LoadLibrary: %1: %2").arg(name, loaderError());
        return nullptr;
    }

    const QStringList folders{programFolder(), GetSystemDirectory()};
    for (const QString& folder : folders) {
        const QString path = findIgnoringCase(folder, name);
        if (path.isEmpty())
            continue;
        // A file that matches but does not load is the library the program
        // meant; falling through to another copy would hide the fault.
        if (HMODULE module = loadFile(path))
            return module;
        lastError = QStringLiteral("LoadLibrary: %1: %2").arg(path, loaderError());
        return nullptr;
    }

    if (HMODULE module = loadFile(name))
        return module;
    lastError = QStringLiteral("LoadLibrary: %1 is not in %2 nor in %3, and the system loader "
                               "could not load it either: %4")
                    .arg(name, folders[0], folders[1], loaderError());
    return nullptr;
}

void* GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name) {
        lastError = QStringLiteral("GetProcAddress: no module or no symbol name given");
        return nullptr;
    }
    dlerror();
    void* address = dlsym(static_cast<void*>(module), name);
    if (!address)
        lastError = QStringLiteral("GetProcAddress: %1: %2").arg(QString::fromLatin1(name), loaderError());
    return address;
}

bool FreeLibrary(HMODULE module)
{
    if (!module) {
        lastError = QStringLiteral("FreeLibrary: no module given");
        return false;
    }
    if (dlclose(static_cast<void*>(module)) != 0) {
        lastError = QStringLiteral("FreeLibrary: %1").arg(loaderError());
        return false;
    }
    return true;
}

QString lastLibraryError()
{
    return lastError;
}

} // namespace platform
