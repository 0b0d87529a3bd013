#include "player/movie/DecompressData.h"

#include "player/movie/InflateBounded.h"
#include "player/movie/ZlibLibrary.h"

#include <algorithm>
#include <cstring>

namespace vantor {

bool DecompressData(const MovieEnvironment& env, const QByteArray& source, QByteArray& destination, int32_t& code, int64_t capacity)
{
    code = Z_OK;
    if (source.isEmpty())
        return true;
    auto zlib = LoadZlibReporting(env, ZlibLibrary::Use::Inflate, code);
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
    const ChunkSink write = [&](const char* data, size_t size) {
        output.append(data, static_cast<qsizetype>(size));
        return true;
    };

    code = InflateBounded(*zlib, read, write, capacity);
    if (code != Z_OK)
        return false;
    destination = std::move(output);
    return true;
}

bool DecompressHead(const MovieEnvironment& env, QIODevice& source, int64_t capacity, int headLength, QByteArray& head, int32_t& code)
{
    code = Z_OK;
    auto zlib = LoadZlibReporting(env, ZlibLibrary::Use::Inflate, code);
    if (!zlib)
        return false;

    const ChunkSource read = [&](char* buffer, int64_t max) -> int64_t { return source.read(buffer, max); };
    QByteArray kept;
    const ChunkSink keep = [&](const char* data, size_t size) {
        const auto room = headLength - kept.size();
        if (room > 0)
            kept.append(data, std::min<qsizetype>(room, static_cast<qsizetype>(size)));
        return true;
    };

    code = InflateBounded(*zlib, read, keep, capacity);
    if (code != Z_OK)
        return false;
    kept.append(QByteArray(headLength - kept.size(), '\0'));
    head = kept;
    return true;
}

bool DecompressStream(const MovieEnvironment& env, QIODevice& source, QIODevice& destination, int64_t capacity, int32_t& code)
{
    code = Z_OK;
    auto zlib = LoadZlibReporting(env, ZlibLibrary::Use::Inflate, code);
    if (!zlib)
        return false;

    const ChunkSource read = [&](char* buffer, int64_t max) -> int64_t { return source.read(buffer, max); };
    const ChunkSink write = [&](const char* data, size_t size) {
        return destination.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    };
    code = InflateBounded(*zlib, read, write, capacity);
    return code == Z_OK;
}

} // namespace vantor
