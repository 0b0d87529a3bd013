#include "swf/format/Container.h"

#include "swf/format/BitReader.h"
#include "swf/format/RecordReaders.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace swf {

namespace {

constexpr size_t PrefixSize = 8; // Signature, Version, FileLength

struct Inflated {
    std::vector<uint8_t> data;
    std::optional<std::string> damage;
};

// Inflates the zlib stream in input, keeping at most limit bytes. The
// buffer grows as output actually arrives, so a declared length alone
// never decides an allocation.
Inflated inflateBounded(std::span<const uint8_t> input, size_t limit)
{
    Inflated result;
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK) {
        result.damage = "zlib could not start";
        return result;
    }
    size_t produced = 0;
    size_t consumed = 0;
    for (;;) {
        if (produced == result.data.size()) {
            if (produced >= limit)
                break; // the declared length is reached; the rest is ignored
            size_t grown = std::max<size_t>(64 * 1024, result.data.size() * 2);
            result.data.resize(std::min(grown, limit));
        }
        // zlib counts in uInt: feed both sides in pieces it can hold.
        size_t inChunk = std::min<size_t>(input.size() - consumed, UINT_MAX);
        size_t outChunk = std::min<size_t>(result.data.size() - produced, UINT_MAX);
        stream.next_in = const_cast<Bytef*>(input.data() + consumed);
        stream.avail_in = static_cast<uInt>(inChunk);
        stream.next_out = result.data.data() + produced;
        stream.avail_out = static_cast<uInt>(outChunk);
        int status = inflate(&stream, Z_NO_FLUSH);
        consumed += inChunk - stream.avail_in;
        size_t gained = outChunk - stream.avail_out;
        produced += gained;
        if (status == Z_STREAM_END)
            break;
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == input.size()) {
            result.damage = "compressed data ends early";
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            result.damage = std::string("compressed data damaged (") + (stream.msg ? stream.msg : "zlib error") + ")";
            break;
        }
        if (gained == 0 && inChunk - stream.avail_in == 0 && stream.avail_out != 0) {
            result.damage = "compressed data ends early";
            break;
        }
    }
    inflateEnd(&stream);
    result.data.resize(produced);
    return result;
}

} // namespace

Result<Container> Container::open(std::span<const uint8_t> file)
{
    if (file.size() >= 3 && file[0] == 'Z' && file[1] == 'W' && file[2] == 'S')
        return Error { "LZMA-compressed movies (ZWS) are not supported" };
    const bool compressed = file.size() >= 3 && file[0] == 'C' && file[1] == 'W' && file[2] == 'S';
    const bool plain = file.size() >= 3 && file[0] == 'F' && file[1] == 'W' && file[2] == 'S';
    if (!compressed && !plain)
        return Error { "not a Flash movie: the file does not start with FWS or CWS" };
    if (file.size() < PrefixSize)
        return Error { "not a Flash movie: the file is shorter than the SWF header" };

    Container container;
    MovieHeader& header = container.m_header;
    header.compression = compressed ? Compression::Zlib : Compression::None;
    header.version = file[3];
    header.fileLength = static_cast<uint32_t>(file[4] | file[5] << 8 | file[6] << 16 | uint32_t(file[7]) << 24);

    std::span<const uint8_t> body;
    if (compressed) {
        // FileLength counts the uncompressed movie, these 8 bytes included.
        size_t limit = std::min<size_t>(header.fileLength > PrefixSize ? header.fileLength - PrefixSize : 0,
            MaxInflatedSize);
        Inflated inflated = inflateBounded(file.subspan(PrefixSize), limit);
        container.m_inflated = std::move(inflated.data);
        container.m_damage = std::move(inflated.damage);
        body = container.m_inflated;
    } else {
        // Uncompressed data is taken as it is: the bytes are already here,
        // and a wrong FileLength is common in files written by tools.
        container.m_file = file;
        body = file.subspan(PrefixSize);
    }

    BitReader reader(body);
    auto frameSize = readRect(reader);
    if (!frameSize.ok()) {
        if (compressed && container.m_damage)
            return Error { "not a Flash movie: " + *container.m_damage + " before the end of the header" };
        return Error { "not a Flash movie: the frame size rectangle of the header is cut off" };
    }
    header.frameSize = *frameSize;
    auto frameRate = reader.u16();
    auto frameCount = reader.u16();
    if (!frameRate.ok() || !frameCount.ok())
        return Error { "not a Flash movie: the header ends before the frame rate and count" };
    // FrameRate is 8.8 fixed point: the fraction in the low byte.
    header.frameRate = *frameRate / 256.0;
    header.frameCount = *frameCount;
    container.m_tagsOffset = reader.position();
    return container;
}

std::span<const uint8_t> Container::tags() const
{
    std::span<const uint8_t> body = m_header.compression == Compression::Zlib
        ? std::span<const uint8_t>(m_inflated)
        : m_file.subspan(PrefixSize);
    return body.subspan(m_tagsOffset);
}

} // namespace swf
