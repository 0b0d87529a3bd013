#pragma once

#include "platform/Result.h"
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
// Succeeds exactly when zlib's uncompress would for an output buffer of
// `capacity` bytes: the whole stream decompressed into at most capacity
// bytes. A failure is numbered with what uncompress would return: Z_BUF_ERROR
// when the stream needs more room, Z_DATA_ERROR for a corrupt or truncated
// stream, Z_MEM_ERROR; and Z_ERRNO when the source or the sink failed.
platform::Status InflateBounded(const ZlibLibrary& zlib, const ChunkSource& source, const ChunkSink& sink, int64_t capacity);

} // namespace vantor
