#pragma once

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

// The same decompression read from a device and kept only in part: head gets
// the first headLength bytes of the output (zero bytes in place of any that the
// stream lacks). It succeeds exactly when DecompressData would on the device's
// remaining bytes, and memory stays bounded whatever the stream's size.
bool DecompressHead(const MovieEnvironment& env, QIODevice& source, int64_t capacity, int headLength, QByteArray& head, int32_t& code);

// The same decompression from one device to another, chunk by chunk, so that
// memory stays small whatever the stream's size. A failed write ends it with
// Z_ERRNO. On failure the destination may already hold part of the output.
bool DecompressStream(const MovieEnvironment& env, QIODevice& source, QIODevice& destination, int64_t capacity, int32_t& code);

} // namespace vantor
