#include "swf/image/Inflate.h"

#include "swf/image/ImageLimits.h"

#include <zlib.h>

#include <climits>
#include <string>

namespace swf {

Status inflateInto(std::span<const uint8_t> data, std::span<uint8_t> out, const char* what)
{
    if (out.empty())
        return Ok {};
    SWF_CHECK(checkImageData(what, out.size(), data.size(), densest::zlibBytesPerByte));
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return Error { std::string(what) + ": zlib failed to start" };

    size_t inPos = 0, outPos = 0;
    int status = Z_OK;
    while (outPos < out.size()) {
        // avail_in and avail_out are 32-bit; feed large spans in pieces.
        const size_t inChunk = std::min<size_t>(data.size() - inPos, UINT_MAX);
        const size_t outChunk = std::min<size_t>(out.size() - outPos, UINT_MAX);
        stream.next_in = const_cast<Bytef*>(data.data() + inPos);
        stream.avail_in = static_cast<uInt>(inChunk);
        stream.next_out = out.data() + outPos;
        stream.avail_out = static_cast<uInt>(outChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        inPos += inChunk - stream.avail_in;
        outPos += outChunk - stream.avail_out;
        if (status == Z_STREAM_END || status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR)
            break;
        // No progress: the input ran out before the output was full.
        if (status == Z_BUF_ERROR || (inChunk == stream.avail_in && outChunk == stream.avail_out))
            break;
    }
    inflateEnd(&stream);
    if (outPos == out.size())
        return Ok {};
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT)
        return Error { std::string(what) + ": zlib data is damaged" };
    if (status == Z_MEM_ERROR)
        return Error { std::string(what) + ": out of memory inflating zlib data" };
    return Error { std::string(what) + ": zlib data ends after " + std::to_string(outPos) + " of "
        + std::to_string(out.size()) + " bytes" };
}

Result<std::vector<uint8_t>> inflateExactly(std::span<const uint8_t> data, size_t size, const char* what)
{
    std::vector<uint8_t> out(size);
    SWF_CHECK(inflateInto(data, out, what));
    return out;
}

} // namespace swf
