#include "platform/Library.h"

#include "platform/ErrorCodes.h"
#include "platform/FileNameCase.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemFolder.h"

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

// The file a name without a folder stands for, found in any letter case in
// the library folders; a name with a folder, when it is a file. The empty
// string when neither, so that a missing library is told from one that is
// there but does not load.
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

Error refused(const QString& path)
{
    return { ERROR_BAD_EXE_FORMAT, QStringLiteral("LoadLibrary: %1: %2").arg(path, loaderError()) };
}

} // namespace

Result<HMODULE> openLibrary(const QString& name)
{
    if (name.isEmpty())
        return Error { ERROR_MOD_NOT_FOUND, QStringLiteral("LoadLibrary: no library name given") };
    if (name.contains(QLatin1Char('/'))) {
        if (HMODULE module = loadFile(name))
            return module;
        if (!QFileInfo(name).isFile())
            return Error { ERROR_MOD_NOT_FOUND, QStringLiteral("LoadLibrary: %1: %2").arg(name, loaderError()) };
        return refused(name);
    }

    if (const QString path = findLibraryFile(name); !path.isEmpty()) {
        // A file that matches but does not load is the library the program
        // meant; falling through to another copy would hide the fault.
        if (HMODULE module = loadFile(path))
            return module;
        return refused(path);
    }

    if (HMODULE module = loadFile(name))
        return module;
    const QStringList folders = libraryFolders();
    return Error { ERROR_MOD_NOT_FOUND,
        QStringLiteral("LoadLibrary: %1 is not in %2 nor in %3, and the system loader could not load it either: %4")
            .arg(name, folders[0], folders[1], loaderError()) };
}

HMODULE LoadLibrary(const QString& name)
{
    const Result<HMODULE> module = openLibrary(name);
    if (!module.ok()) {
        lastError = module.error().description;
        return nullptr;
    }
    return *module;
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
