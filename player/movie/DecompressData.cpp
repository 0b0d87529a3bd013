#include "player/movie/DecompressData.h"

#include "player/movie/InflateBounded.h"
#include "player/movie/ZlibLibrary.h"

#include <algorithm>
#include <cstring>

namespace vantor {

namespace {

// Loads the library, reporting its failure as the wrappers do.
std::unique_ptr<ZlibLibrary> loadZlib(int32_t& code)
{
    ZlibRuntimeError error;
    auto zlib = ZlibLibrary::load(error);
    if (!zlib) {
        ReportZlibRuntimeError(error);
        code = error.number;
    }
    return zlib;
}

} // namespace

bool DecompressData(const QByteArray& source, QByteArray& destination, int32_t& code, int64_t capacity)
{
    code = Z_OK;
    if (source.isEmpty())
        return true;
    auto zlib = loadZlib(code);
    if (!zlib)
        return false;

    qsizetype offset = 0;
    const ChunkSource read = [&](char* buffer, int64_t max) -> int64_t {
        const auto count = std::min<int64_t>(max, source.size() - offset);
        std::memcpy(buffer, source.constData() + offset, static_cast<size_t>(count));
        offset += count;
        return count;
    };
    QByteArray output;
    const ChunkSink write = [&](const char* data, size_t size) { output.append(data, static_cast<qsizetype>(size)); };

    code = InflateBounded(*zlib, read, write, capacity);
    if (code != Z_OK)
        return false;
    destination = std::move(output);
    return true;
}

bool DecompressHead(QIODevice& source, int64_t capacity, int headLength, QByteArray& head, int32_t& code)
{
    code = Z_OK;
    auto zlib = loadZlib(code);
    if (!zlib)
        return false;

    const ChunkSource read = [&](char* buffer, int64_t max) -> int64_t { return source.read(buffer, max); };
    QByteArray kept;
    const ChunkSink keep = [&](const char* data, size_t size) {
        const auto room = headLength - kept.size();
        if (room > 0)
            kept.append(data, std::min<qsizetype>(room, static_cast<qsizetype>(size)));
    };

    code = InflateBounded(*zlib, read, keep, capacity);
    if (code != Z_OK)
        return false;
    kept.append(QByteArray(headLength - kept.size(), '\0'));
    head = kept;
    return true;
}

} // namespace vantor
