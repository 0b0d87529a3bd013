#pragma once

#include "platform/Result.h"
#include "player/movie/MovieEnvironment.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>

namespace vantor {

// zlib decompression of a byte array. code receives zlib's result, or the
// run-time error's number when the wrapper itself failed (after its message
// box). The destination holds exactly the bytes produced; it grows as they
// arrive instead of being sized by capacity up front, so a small file that
// declares a huge length costs no memory. An empty source succeeds and leaves
// the destination unchanged.
bool DecompressData(const MovieEnvironment& env, const QByteArray& source, QByteArray& destination, int32_t& code, int64_t capacity);

// The same decompression read from a device and kept only in part: the first
// headLength bytes of the output (zero bytes in place of any that the stream
// lacks). It succeeds exactly when DecompressData would on the device's
// remaining bytes, and memory stays bounded whatever the stream's size. A
// failure carries the number DecompressData would leave in its code.
platform::Result<QByteArray> DecompressHead(const MovieEnvironment& env, QIODevice& source, int64_t capacity, int headLength);

// The same decompression from one device to another, chunk by chunk, so that
// memory stays small whatever the stream's size. A failed write ends it with
// Z_ERRNO. On failure the destination may already hold part of the output.
platform::Status DecompressStream(const MovieEnvironment& env, QIODevice& source, QIODevice& destination, int64_t capacity);

} // namespace vantor
