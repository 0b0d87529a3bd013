#pragma once

#include "player/movie/ZlibLibrary.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace vantor {

// Reads up to max bytes into buffer; returns the count, 0 at the end, -1 on error.
using ChunkSource = std::function<int64_t(char* buffer, int64_t max)>;
// Takes the next output bytes; false when they could not be kept (a failed write).
using ChunkSink = std::function<bool(const char* data, size_t size)>;

// Inflates one zlib stream chunk by chunk with the loaded library, through the
// engine's one inflate loop, so memory stays small whatever the stream's size.
// Returns what zlib's uncompress would return for an output buffer of
// `capacity` bytes: Z_OK only when the whole stream decompressed into at most
// capacity bytes; Z_BUF_ERROR when it needs more room; Z_DATA_ERROR for a
// corrupt or truncated stream; Z_ERRNO when the source or the sink failed.
int InflateBounded(const ZlibLibrary& zlib, const ChunkSource& source, const ChunkSink& sink, int64_t capacity);

} // namespace vantor
