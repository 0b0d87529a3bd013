#include "player/movie/InflateBounded.h"

#include "swf/image/Inflate.h"

#include <algorithm>

namespace vantor {

int InflateBounded(const ZlibLibrary& zlib, const ChunkSource& source, const ChunkSink& sink, int64_t capacity)
{
    const swf::ZlibEntryPoints entryPoints { zlib.inflateInit_, zlib.inflate, zlib.inflateEnd };
    const swf::InflateSource read = [&](uint8_t* buffer, size_t size) {
        return source(reinterpret_cast<char*>(buffer), static_cast<int64_t>(size));
    };
    const swf::InflateSink write = [&](const uint8_t* data, size_t size) { return sink(reinterpret_cast<const char*>(data), size); };
    const swf::InflateOutcome outcome
        = swf::inflateStream(entryPoints, read, write, static_cast<uint64_t>(std::max<int64_t>(capacity, 0)));
    switch (outcome.end) {
    case swf::InflateEnd::Complete:
        return Z_OK;
    case swf::InflateEnd::Full:
        return Z_BUF_ERROR;
    case swf::InflateEnd::Truncated:
        return Z_DATA_ERROR;
    case swf::InflateEnd::Damaged:
        return outcome.zlibStatus;
    case swf::InflateEnd::NoMemory:
        return Z_MEM_ERROR;
    case swf::InflateEnd::SourceFailed:
    case swf::InflateEnd::SinkFailed:
        return Z_ERRNO;
    }
    return Z_DATA_ERROR;
}

} // namespace vantor
