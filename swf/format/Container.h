#pragma once

#include "swf/format/Movie.h"
#include "swf/format/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace swf {

// The outer layer of a movie file: the header and the tag stream, inflated
// when the file is zlib-compressed.
class Container {
public:
    // The uncompressed size above which a compressed movie is cut off,
    // whatever its header declares.
    static constexpr size_t MaxInflatedSize = 256u << 20;

    // Recognises the signature, inflates a "CWS" body and reads the header
    // fields up to the frame count. An error means the bytes are not a
    // movie this reader can play.
    static Result<Container> open(std::span<const uint8_t> file);

    const MovieHeader& header() const { return m_header; }
    // The tag stream: the bytes after the frame count.
    std::span<const uint8_t> tags() const;
    // Why the compressed data ended before its stream did, if it did.
    const std::optional<std::string>& damage() const { return m_damage; }

private:
    MovieHeader m_header;
    std::span<const uint8_t> m_file; // the caller's bytes, for "FWS"
    std::vector<uint8_t> m_inflated; // the bytes after the first 8, for "CWS"
    size_t m_tagsOffset = 0; // into the body (after the first 8 bytes)
    std::optional<std::string> m_damage;
};

} // namespace swf
