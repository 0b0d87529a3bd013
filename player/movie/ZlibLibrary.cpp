#include "player/movie/ZlibLibrary.h"

#include "platform/SystemMessageBox.h"
#include "platform/VersionInfo.h"

namespace vantor {

namespace {

template <typename Fn>
bool lookUp(platform::HMODULE module, const char* name, Fn& target, ZlibRuntimeError& error)
{
    target = reinterpret_cast<Fn>(platform::GetProcAddress(module, name));
    if (target)
        return true;
    error = { 453, QStringLiteral("Can't find DLL entry point %1 in %2").arg(QLatin1String(name), QLatin1String(ZlibLibrary::LibraryName)) };
    return false;
}

} // namespace

std::unique_ptr<ZlibLibrary> ZlibLibrary::load(Use use, ZlibRuntimeError& error)
{
    platform::HMODULE module = platform::LoadLibrary(QLatin1String(LibraryName));
    if (!module) {
        // Only a library that is not there is "not found"; one that is there
        // but does not load (another architecture, a missing dependency) is
        // told by the loader's own reason.
        if (platform::findLibraryFile(QLatin1String(LibraryName)).isEmpty())
            error = { 53, QStringLiteral("File not found: %1").arg(QLatin1String(LibraryName)) };
        else
            error = { 48, QStringLiteral("Error in loading DLL: %1").arg(platform::lastLibraryError()) };
        return nullptr;
    }
    std::unique_ptr<ZlibLibrary> library(new ZlibLibrary(module));
    const bool found = use == Use::Compress
        ? lookUp(module, "compress2", library->compress2, error)
        : lookUp(module, "inflateInit_", library->inflateInit_, error) && lookUp(module, "inflate", library->inflate, error)
            && lookUp(module, "inflateEnd", library->inflateEnd, error);
    if (!found)
        return nullptr;
    return library;
}

ZlibLibrary::~ZlibLibrary()
{
    platform::FreeLibrary(m_module);
}

void ReportZlibRuntimeError(const MovieEnvironment& env, const ZlibRuntimeError& error)
{
    const QString source = platform::programVersion().productName;
    const QString text = source + QStringLiteral(" caused the following error :\r\rError Number = ") + QString::number(error.number)
        + QStringLiteral("\rError Description = ") + error.description;
    platform::MessageBoxExclamation(env.boxes, nullptr, text, QStringLiteral("  Error  -  ") + error.description);
}

std::unique_ptr<ZlibLibrary> LoadZlibReporting(const MovieEnvironment& env, ZlibLibrary::Use use, int32_t& code)
{
    ZlibRuntimeError error;
    auto zlib = ZlibLibrary::load(use, error);
    if (!zlib) {
        ReportZlibRuntimeError(env, error);
        code = error.number;
    }
    return zlib;
}

} // namespace vantor
