#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

// CodecID of DefineVideoStream and of an FLV video tag.
enum class VideoCodec : uint8_t {
    SorensonH263 = 2,
    ScreenVideo = 3,
    Vp6 = 4,
    Vp6Alpha = 5,
    ScreenVideo2 = 6,
};

// The codec for a CodecID, or nothing for an id outside the table.
std::optional<VideoCodec> videoCodecOf(uint8_t codecId);

// VideoFlagsDeblocking.
enum class VideoDeblocking : uint8_t { AsPacketSays = 0, Off = 1, Level1 = 2, Level2 = 3, Level3 = 4, Level4 = 5 };

// The VideoFrame tags of one stream, by FrameNum. Kept behind a pointer of
// their own: the stream's definition is fixed once in the dictionary, while
// its frames arrive in the tags that follow it.
using VideoFrames = std::map<uint16_t, std::vector<uint8_t>>;

// Streams wider or taller than this are refused: no codec of the format
// reaches it, and a decoder would allocate frames of that size.
inline constexpr uint16_t maxVideoSide = 4096;

// DefineVideoStream.
struct VideoDefinition {
    uint16_t id = 0;
    uint16_t frameCount = 0; // NumFrames as declared
    uint16_t width = 0; // pixels
    uint16_t height = 0;
    VideoDeblocking deblocking = VideoDeblocking::AsPacketSays;
    bool smoothing = false;
    VideoCodec codec = VideoCodec::SorensonH263;
    std::shared_ptr<VideoFrames> frames = std::make_shared<VideoFrames>();
};

} // namespace swf
