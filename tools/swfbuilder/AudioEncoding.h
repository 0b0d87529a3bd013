#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace swfbuilder {

// Sound data for fixtures, encoded by libavcodec's encoders.

// MP3 frames of a mono tone, one packet a frame (1152 samples each); none
// when this libavcodec has no MP3 encoder.
std::vector<std::vector<uint8_t>> encodeMp3(std::span<const int16_t> mono, uint32_t rate);
// Nellymoser blocks of a mono tone (64 bytes for 256 samples).
std::vector<uint8_t> encodeNellymoser(std::span<const int16_t> mono, uint32_t rate);
std::vector<uint8_t> joined(const std::vector<std::vector<uint8_t>>& packets);

} // namespace swfbuilder
