#pragma once

#include "swf/format/SoundDefinition.h"

#include <cstdint>
#include <span>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace swf {

// Nellymoser and Speex through libavcodec, to 16-bit interleaved samples.
class CodecDecoder {
public:
    CodecDecoder(SoundCodec codec, uint32_t rate, int channels);
    ~CodecDecoder();
    CodecDecoder(const CodecDecoder&) = delete;
    CodecDecoder& operator=(const CodecDecoder&) = delete;

    bool isOpen() const { return m_context != nullptr; }
    // Decodes whole packets of data, appending to out up to maxSamples.
    void decode(std::span<const uint8_t> data, std::vector<int16_t>& out, size_t maxSamples);
    int channels() const { return m_channels; }

private:
    void send(std::span<const uint8_t> packet, std::vector<int16_t>& out, size_t maxSamples);

    SoundCodec m_codec;
    int m_channels = 1;
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
};

} // namespace swf
