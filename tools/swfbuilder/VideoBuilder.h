#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace swfbuilder {

// DefineVideoStream's fields; written with TimelineBuilder::rawTag.
struct VideoStream {
    uint16_t id = 0;
    uint16_t frameCount = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t deblocking = 0; // VideoFlagsDeblocking, 3 bits
    bool smoothing = false;
    uint8_t codecId = 2; // Sorenson H.263
};

std::vector<uint8_t> defineVideoStreamBody(const VideoStream& stream);
std::vector<uint8_t> videoFrameBody(uint16_t streamId, uint16_t frameNumber, std::span<const uint8_t> packet);

} // namespace swfbuilder
