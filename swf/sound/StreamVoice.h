#pragma once

#include "swf/format/Movie.h"
#include "swf/sound/AudioSource.h"
#include "swf/sound/SoundBlockDecoder.h"
#include "swf/sound/SoundTransform.h"
#include "swf/sound/VoiceOutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// A timeline's stream sound from one frame on. It reads the blocks of the
// frames ahead itself, so the sound never waits for the picture; the
// timeline follows the sound instead (soundFrame()). It ends after the last
// frame that holds a block.
class StreamVoice final : public AudioSource {
public:
    StreamVoice(std::shared_ptr<const Timeline> timeline, uint32_t startFrame, double frameRate,
        std::vector<std::shared_ptr<const SoundTransform>> transforms);

    bool mixInto(std::span<float> out) override;
    void stop() { m_output.stop(); }
    bool finished() const { return m_done || m_output.finished(); }

    uint32_t startFrame() const { return m_startFrame; }
    // The frame whose sound is being played: the start frame plus the
    // frames' worth of samples mixed so far.
    uint32_t soundFrame() const;

private:
    // Decodes the next frame's block (or its silence); false past the end.
    bool decodeNextFrame();

    std::shared_ptr<const Timeline> m_timeline;
    SoundStreamHead m_head;
    SoundBlockDecoder m_decoder;
    std::vector<std::shared_ptr<const SoundTransform>> m_transforms;
    VoiceOutput m_output;
    uint32_t m_startFrame;
    uint32_t m_nextFrame;
    uint32_t m_lastBlockFrame = 0;
    double m_frameRate;
    std::vector<int16_t> m_buffer; // decoded, interleaved
    double m_position = 0; // in source frames of m_buffer
    size_t m_skip = 0; // MP3 encoder delay still to drop
    uint64_t m_mixed = 0; // output frames mixed
    bool m_done = false;
};

} // namespace swf
