#include "player/movie/MovieInfo.h"

#include "swf/format/Container.h"

#include <cstring>
#include <span>

namespace vantor {

std::optional<SwfHeader> SwfHeader::fromBytes(const char* bytes)
{
    // The engine's reader recognises the bytes; this record only carries
    // them back to disk.
    const auto prefix = swf::readMoviePrefix(std::span(reinterpret_cast<const uint8_t*>(bytes), Size));
    if (!prefix.ok())
        return std::nullopt;
    SwfHeader header;
    std::memcpy(header.Signature.data(), bytes, 3);
    header.Version = prefix->version;
    header.FileLength = static_cast<int32_t>(prefix->fileLength);
    return header;
}

void SwfHeader::toBytes(char* bytes) const
{
    std::memcpy(bytes, Signature.data(), 3);
    bytes[3] = static_cast<char>(Version);
    const auto length = static_cast<uint32_t>(FileLength);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

bool SwfHeader::signatureIs(const char* text) const
{
    return std::memcmp(Signature.data(), text, 3) == 0;
}

} // namespace vantor
