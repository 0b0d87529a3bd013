#include "platform/Library.h"

#include "platform/FileNameCase.h"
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

HMODULE loadFile(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return static_cast<HMODULE>(handle);
}

QStringList libraryFolders()
{
    return { programFolder(), GetSystemDirectory() };
}

} // namespace

QString findLibraryFile(const QString& name)
{
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isFile() ? name : QString();
    for (const QString& folder : libraryFolders()) {
        if (QString path = findFileIgnoringCase(folder, name); !path.isEmpty())
            return path;
    }
    return QString();
}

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

    const QStringList folders = libraryFolders();
    if (const QString path = findLibraryFile(name); !path.isEmpty()) {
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
