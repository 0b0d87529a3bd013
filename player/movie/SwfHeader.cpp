#include "player/movie/MovieInfo.h"

#include <cstring>

namespace vantor {

SwfHeader SwfHeader::fromBytes(const char* bytes)
{
    SwfHeader header;
    std::memcpy(header.Signature.data(), bytes, 3);
    header.Version = static_cast<uint8_t>(bytes[3]);
    // FileLength is little-endian on disk whatever the host.
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<uint8_t>(bytes[4 + i]);
    header.FileLength = static_cast<int32_t>(length);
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
