// Reads any bytes as an FLV file and plays its sound track as a NetStream
// would: the tag reader, the script data, key-frame tests and the sound.
// libavcodec's picture decoders are left out: fed these bytes they corrupt
// the heap inside the library, which is being looked into separately.
#include "swf/video/FlvFile.h"
#include "swf/video/NetStreamPlayback.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    for (uint8_t id = 2; id <= 6; ++id) {
        const auto codec = *swf::videoCodecOf(id);
        (void)swf::isKeyFrame(codec, swf::VideoPackets::Swf, bytes);
        (void)swf::isKeyFrame(codec, swf::VideoPackets::Flv, bytes);
    }
    double clock = 0;
    auto playback = swf::NetStreamPlayback::fromBytes(
        std::vector<uint8_t>(bytes.begin(), bytes.end()), [&clock] { return clock; });
    if (!playback.ok())
        return 0;
    swf::NetStreamPlayback& stream = **playback;
    std::vector<float> sound(2048);
    for (int step = 0; step < 8; ++step) {
        clock += 0.25;
        if (stream.audio())
            stream.audio()->mixInto(sound);
    }
    stream.seek(0.5);
    return 0;
}
