#pragma once

#include "platform/Library.h"

#include <QString>

#include <zlib.h>

#include <memory>
#include <optional>

namespace vantor {

// A run-time failure of the zlib wrappers, numbered as the original run-time
// numbered them (53: library not found, 453: entry point missing, 7: out of memory).
struct ZlibRuntimeError {
    int number = 0;
    QString description;
};

// "zLib.DLL", loaded by name through the platform layer when a wrapper needs it
// and released when the wrapper is done; the entry points are looked up by name.
// Decompression streams through inflate, so that memory stays bounded whatever
// length a file declares.
class ZlibLibrary {
public:
    using InflateInitFn = int (*)(z_streamp, const char*, int);
    using InflateFn = int (*)(z_streamp, int);
    using InflateEndFn = int (*)(z_streamp);

    static constexpr const char* LibraryName = "zLib.DLL";

    static std::unique_ptr<ZlibLibrary> load(ZlibRuntimeError& error);
    ~ZlibLibrary();
    ZlibLibrary(const ZlibLibrary&) = delete;
    ZlibLibrary& operator=(const ZlibLibrary&) = delete;

    InflateInitFn inflateInit_ = nullptr;
    InflateFn inflate = nullptr;
    InflateEndFn inflateEnd = nullptr;

private:
    explicit ZlibLibrary(platform::HMODULE module) : m_module(module) { }
    platform::HMODULE m_module;
};

// The wrappers' own report of a run-time failure: the exclamation box with the
// error's number and description.
void ReportZlibRuntimeError(const ZlibRuntimeError& error);

} // namespace vantor
