#pragma once

#include "swf/format/SoundDefinition.h"
#include "swf/sound/CodecDecoder.h"
#include "swf/sound/Mp3Decoder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace swf {

// Decodes the data of one sound piece by piece: a whole DefineSound at once,
// or a stream's blocks in order. MP3 and Nellymoser carry their state from
// one block to the next; each ADPCM block starts afresh.
class SoundBlockDecoder {
public:
    explicit SoundBlockDecoder(const SoundFormat& format);
    ~SoundBlockDecoder();

    // Appends the block's samples, interleaved, while out holds fewer than
    // maxSamples. Damaged data gives fewer samples, never an error.
    void decode(std::span<const uint8_t> block, std::vector<int16_t>& out, size_t maxSamples);
    // The rate and channels of what decode() gives; for MP3 those of the
    // frames themselves once the first has been decoded.
    uint32_t rate() const;
    int channels() const;

private:
    SoundFormat m_format;
    std::unique_ptr<Mp3Decoder> m_mp3;
    std::unique_ptr<CodecDecoder> m_codec;
};

} // namespace swf
