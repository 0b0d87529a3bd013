#include "player/movie/ZlibLibrary.h"

#include "platform/ErrorCodes.h"
#include "platform/SystemMessageBox.h"
#include "platform/VersionInfo.h"

namespace vantor {

namespace {

template <typename Fn>
bool lookUp(const platform::LoadedLibrary& library, const char* name, Fn& target)
{
    target = reinterpret_cast<Fn>(library.symbol(name));
    return target != nullptr;
}

platform::Error missingEntryPoint(const char* name)
{
    return { ZlibRuntime::EntryPointMissing,
        QStringLiteral("Can't find DLL entry point %1 in %2").arg(QLatin1String(name), QLatin1String(ZlibLibrary::LibraryName)) };
}

} // namespace

platform::Result<ZlibLibrary> ZlibLibrary::load(platform::LibraryService& libraries, Use use)
{
    auto loaded = libraries.load(QLatin1String(LibraryName));
    if (!loaded.ok()) {
        // Only a library that is not there is "not found"; one that is there
        // but does not load (another architecture, a missing dependency) is
        // told by the loader's own reason.
        if (loaded.error().number == platform::ERROR_MOD_NOT_FOUND)
            return platform::Error { ZlibRuntime::FileNotFound, QStringLiteral("File not found: %1").arg(QLatin1String(LibraryName)) };
        return platform::Error { ZlibRuntime::DllLoadError, QStringLiteral("Error in loading DLL: %1").arg(loaded.error().description) };
    }
    ZlibLibrary zlib(std::move(*loaded));
    const platform::LoadedLibrary& library = *zlib.m_library;
    if (use == Use::Compress) {
        if (!lookUp(library, "compress2", zlib.compress2))
            return missingEntryPoint("compress2");
        return zlib;
    }
    if (!lookUp(library, "inflateInit_", zlib.inflateInit_))
        return missingEntryPoint("inflateInit_");
    if (!lookUp(library, "inflate", zlib.inflate))
        return missingEntryPoint("inflate");
    if (!lookUp(library, "inflateEnd", zlib.inflateEnd))
        return missingEntryPoint("inflateEnd");
    return zlib;
}

void ReportZlibRuntimeError(const MovieEnvironment& env, const platform::Error& error)
{
    const QString source = platform::programVersion().productName;
    const QString text = source + QStringLiteral(" caused the following error :\r\rError Number = ") + QString::number(error.number)
        + QStringLiteral("\rError Description = ") + error.description;
    platform::MessageBoxExclamation(env.boxes, nullptr, text, QStringLiteral("  Error  -  ") + error.description);
}

platform::Result<ZlibLibrary> LoadZlibReporting(const MovieEnvironment& env, ZlibLibrary::Use use)
{
    auto zlib = ZlibLibrary::load(env.libraries, use);
    if (!zlib.ok())
        ReportZlibRuntimeError(env, zlib.error());
    return zlib;
}

} // namespace vantor
