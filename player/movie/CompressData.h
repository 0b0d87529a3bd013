#pragma once

#include "player/movie/MovieEnvironment.h"

#include <QByteArray>

#include <cstdint>

namespace vantor {

// The output room compression gives zlib for a source of sourceLength bytes:
// n + n × 0.001 + 15, rounded to the nearest integer with a tie going to the
// even one. It is more than zlib's own worst case (compressBound) for every n,
// so compress2 never runs out of room.
int64_t CompressedCapacity(int64_t sourceLength);

// zlib compression of a byte array with compress2 at level (0 to 9). code
// receives zlib's result, or the run-time error's number when the wrapper
// itself failed (after its message box). The destination holds exactly the
// bytes produced. An empty source succeeds and leaves the destination
// unchanged. Memory: the source and one destination buffer, nothing more.
bool CompressData(const MovieEnvironment& env, const QByteArray& source, QByteArray& destination, int32_t level, int32_t& code);

} // namespace vantor
