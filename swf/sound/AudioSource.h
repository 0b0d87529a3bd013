#pragma once

#include <span>

namespace swf {

// Anything the mixer can play: event and stream sounds, a NetStream's
// sound track. The mixer pulls from it on its own thread of work.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Adds (mixes, never overwrites) up to out.size() / 2 frames of
    // 44,100 Hz interleaved stereo into out, samples in -1..1. Returns
    // false once the source has nothing more to give.
    virtual bool mixInto(std::span<float> out) = 0;
};

} // namespace swf
