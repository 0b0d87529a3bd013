/*
 * Serialises the DefineVideoStream and VideoFrame tag bodies; callers add the tag headers.
 */
#include "tools/swfbuilder/VideoBuilder.h"

#include "tools/swfbuilder/ByteWriter.h"

namespace swfbuilder {

std::vector<uint8_t> defineVideoStreamBody(const VideoStream& stream)
{
    ByteWriter out;
    out.u16(stream.id);
    out.u16(stream.frameCount);
    out.u16(stream.width);
    out.u16(stream.height);
    // VideoFlagsReserved UB[4], VideoFlagsDeblocking UB[3], VideoFlagsSmoothing UB[1].
    out.u8(static_cast<uint8_t>((stream.deblocking & 7) << 1 | (stream.smoothing ? 1 : 0)));
    out.u8(stream.codecId);
    return out.take();
}

std::vector<uint8_t> videoFrameBody(uint16_t streamId, uint16_t frameNumber, std::span<const uint8_t> packet)
{
    ByteWriter out;
    out.u16(streamId);
    out.u16(frameNumber);
    // The packet is copied as given, with no length prefix.
    out.bytes(packet);
    return out.take();
}

} // namespace swfbuilder
