#pragma once

#include "platform/Library.h"
#include "platform/Result.h"
#include "player/movie/MovieEnvironment.h"

#include <zlib.h>

#include <memory>

namespace vantor {

// The numbers the original run-time gave the zlib wrappers' own failures; a
// wrapper's failure (platform::Error) carries one of them, or zlib's status
// when zlib itself refused.
namespace ZlibRuntime {
inline constexpr long OutOfMemory = 7;
inline constexpr long DllLoadError = 48; // the library is there but does not load
inline constexpr long FileNotFound = 53; // there is no such library
inline constexpr long EntryPointMissing = 453;
}

// "zLib.DLL", loaded by name through the library service when a wrapper needs
// it and released when the wrapper is done; the entry points are looked up by
// name, only those of the wrapper's use. Decompression streams through
// inflate, so that memory stays bounded whatever length a file declares;
// compression is one compress2 call over the whole body.
class ZlibLibrary {
public:
    using InflateInitFn = int (*)(z_streamp, const char*, int);
    using InflateFn = int (*)(z_streamp, int);
    using InflateEndFn = int (*)(z_streamp);
    using Compress2Fn = int (*)(Bytef*, uLongf*, const Bytef*, uLong, int);

    enum class Use { Inflate, Compress };

    static constexpr const char* LibraryName = "zLib.DLL";

    // The failure is numbered as the run-time numbered it: FileNotFound only
    // when there is no library file, DllLoadError with the loader's reason
    // when there is one that does not load, EntryPointMissing naming the
    // entry point.
    static platform::Result<ZlibLibrary> load(platform::LibraryService& libraries, Use use);

    InflateInitFn inflateInit_ = nullptr;
    InflateFn inflate = nullptr;
    InflateEndFn inflateEnd = nullptr;
    Compress2Fn compress2 = nullptr;

private:
    explicit ZlibLibrary(std::unique_ptr<platform::LoadedLibrary> library) : m_library(std::move(library)) { }
    std::unique_ptr<platform::LoadedLibrary> m_library;
};

// The wrappers' own report of a run-time failure: the exclamation box with the
// error's number and description.
void ReportZlibRuntimeError(const MovieEnvironment& env, const platform::Error& error);

// Loads the library for a wrapper; a failure is reported as the wrappers
// report it before it is returned.
platform::Result<ZlibLibrary> LoadZlibReporting(const MovieEnvironment& env, ZlibLibrary::Use use);

} // namespace vantor
