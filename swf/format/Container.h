#pragma once

#include "swf/format/Movie.h"
#include "swf/format/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace swf {

// The first 8 bytes of a movie file: Signature, Version and FileLength.
struct MoviePrefix {
    static constexpr size_t Size = 8;
    Compression compression = Compression::None;
    uint8_t version = 0;
    uint32_t fileLength = 0; // the uncompressed length, these 8 bytes included
};

// Recognises a movie by its first bytes: "FWS" (plain) or "CWS" (zlib), in
// capitals; "ZWS" is named as unsupported, anything else is not a movie.
Result<MoviePrefix> readMoviePrefix(std::span<const uint8_t> bytes);

// The frame-size rectangle that opens a movie's uncompressed body (the bytes
// after the prefix), and how many bytes it takes.
struct FrameSize {
    Rect rect;
    size_t length = 0;
};
Result<FrameSize> readFrameSize(std::span<const uint8_t> body);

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
    // The bytes after the first 8, which tags() lies in, for what reads
    // them again later: their own copy, whoever owns the file's bytes.
    const std::shared_ptr<const std::vector<uint8_t>>& body() const { return m_body; }
    // Why the compressed data ended before its stream did, if it did.
    const std::optional<std::string>& damage() const { return m_damage; }

private:
    MovieHeader m_header;
    std::shared_ptr<const std::vector<uint8_t>> m_body; // inflated for "CWS", copied for "FWS"
    size_t m_tagsOffset = 0; // into the body (after the first 8 bytes)
    std::optional<std::string> m_damage;
};

} // namespace swf
