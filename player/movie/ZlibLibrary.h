#pragma once

#include "platform/Library.h"
#include "player/movie/MovieEnvironment.h"

#include <QString>

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace vantor {

// A run-time failure of the zlib wrappers, numbered as the original run-time
// numbered them (53: library not found, 48: library there but not loadable,
// 453: entry point missing, 7: out of memory).
struct ZlibRuntimeError {
    int number = 0;
    QString description;
};

// "zLib.DLL", loaded by name through the platform layer when a wrapper needs it
// and released when the wrapper is done; the entry points are looked up by name,
// only those of the wrapper's use. Decompression streams through inflate, so
// that memory stays bounded whatever length a file declares; compression is one
// compress2 call over the whole body.
class ZlibLibrary {
public:
    using InflateInitFn = int (*)(z_streamp, const char*, int);
    using InflateFn = int (*)(z_streamp, int);
    using InflateEndFn = int (*)(z_streamp);
    using Compress2Fn = int (*)(Bytef*, uLongf*, const Bytef*, uLong, int);

    enum class Use { Inflate, Compress };

    static constexpr const char* LibraryName = "zLib.DLL";

    static std::unique_ptr<ZlibLibrary> load(Use use, ZlibRuntimeError& error);
    ~ZlibLibrary();
    ZlibLibrary(const ZlibLibrary&) = delete;
    ZlibLibrary& operator=(const ZlibLibrary&) = delete;

    InflateInitFn inflateInit_ = nullptr;
    InflateFn inflate = nullptr;
    InflateEndFn inflateEnd = nullptr;
    Compress2Fn compress2 = nullptr;

private:
    explicit ZlibLibrary(platform::HMODULE module) : m_module(module) { }
    platform::HMODULE m_module;
};

// The wrappers' own report of a run-time failure: the exclamation box with the
// error's number and description.
void ReportZlibRuntimeError(const MovieEnvironment& env, const ZlibRuntimeError& error);

// Loads the library for a wrapper; on failure reports it as the wrappers do
// and leaves the error's number in code.
std::unique_ptr<ZlibLibrary> LoadZlibReporting(const MovieEnvironment& env, ZlibLibrary::Use use, int32_t& code);

} // namespace vantor
