// Reads any bytes as an FLV file and plays it as a NetStream would: the
// tag reader, the script data, key-frame tests, the video decoders and the
// sound track; and the same bytes as one video packet of every codec.
#include "swf/video/FlvFile.h"
#include "swf/video/NetStreamPlayback.h"
#include "swf/video/VideoDecoder.h"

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
    if (!bytes.empty()) {
        // The first byte picks the codec, the rest is its packet.
        if (auto codec = swf::videoCodecOf(uint8_t(2 + bytes[0] % 5))) {
            if (auto decoder = swf::VideoDecoder::create(*codec, swf::VideoPackets::Swf); decoder.ok())
                (void)(*decoder)->decode(bytes.subspan(1));
        }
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
        (void)stream.currentPicture();
        if (stream.audio())
            stream.audio()->mixInto(sound);
    }
    stream.seek(0.5);
    (void)stream.currentPicture();
    return 0;
}
