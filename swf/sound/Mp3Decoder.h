#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct mpg123_handle_struct;

namespace swf {

// MP3 frames to 16-bit samples through libmpg123, fed piece by piece as a
// stream sound's blocks arrive. A frame cut short waits for the rest, which
// never comes when the data is damaged: its samples are simply missing.
class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Appends the samples the data completes to out (interleaved), up to
    // maxSamples in out. False when the decoder could not be created.
    bool decode(std::span<const uint8_t> data, std::vector<int16_t>& out, size_t maxSamples);
    // Known once the first frame has been decoded.
    uint32_t rate() const { return m_rate; }
    int channels() const { return m_channels; }

private:
    mpg123_handle_struct* m_handle = nullptr;
    uint32_t m_rate = 0;
    int m_channels = 0;
};

} // namespace swf
