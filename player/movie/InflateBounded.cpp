#include "player/movie/InflateBounded.h"

#include <vector>

namespace vantor {

namespace {

constexpr size_t ChunkSize = 256 * 1024;

class InflateStream {
public:
    explicit InflateStream(const ZlibLibrary& zlib) : m_zlib(zlib)
    {
        m_status = m_zlib.inflateInit_(&m_stream, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
    }
    ~InflateStream()
    {
        if (m_status == Z_OK)
            m_zlib.inflateEnd(&m_stream);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    int status() const { return m_status; }
    z_stream& stream() { return m_stream; }

private:
    const ZlibLibrary& m_zlib;
    z_stream m_stream {};
    int m_status = Z_STREAM_ERROR;
};

} // namespace

int InflateBounded(const ZlibLibrary& zlib, const ChunkSource& source, const ChunkSink& sink, int64_t capacity)
{
    InflateStream inflater(zlib);
    if (inflater.status() != Z_OK)
        return inflater.status();
    z_stream& stream = inflater.stream();

    std::vector<char> input(ChunkSize);
    std::vector<char> output(ChunkSize);
    bool inputEnded = false;
    int64_t total = 0;

    for (;;) {
        if (stream.avail_in == 0 && !inputEnded) {
            const int64_t got = source(input.data(), static_cast<int64_t>(input.size()));
            if (got < 0)
                return Z_ERRNO;
            inputEnded = got == 0;
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = static_cast<uInt>(got);
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());

        const int result = zlib.inflate(&stream, Z_NO_FLUSH);
        const auto produced = static_cast<int64_t>(output.size() - stream.avail_out);
        if (produced > capacity - total)
            return Z_BUF_ERROR;
        total += produced;
        if (produced > 0 && !sink(output.data(), static_cast<size_t>(produced)))
            return Z_ERRNO;

        switch (result) {
        case Z_STREAM_END:
            return Z_OK;
        case Z_OK:
            break;
        case Z_BUF_ERROR:
            // No progress: either more input is on its way, or the stream was cut short.
            if (inputEnded && stream.avail_in == 0)
                return Z_DATA_ERROR;
            break;
        case Z_NEED_DICT:
            return Z_DATA_ERROR;
        default:
            return result;
        }
        if (inputEnded && stream.avail_in == 0 && produced == 0)
            return Z_DATA_ERROR;
    }
}

} // namespace vantor
