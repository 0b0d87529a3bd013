#pragma once

#include "swf/sound/AudioSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace swf {

// The one output of a movie's sounds: 44,100 Hz interleaved stereo. Every
// source mixes itself in (each resamples and shapes its own sound); the sum
// is clipped to 16 bits. Sources that have nothing more to give are dropped.
class Mixer {
public:
    static constexpr int rate = 44100;

    void add(std::shared_ptr<AudioSource> source);
    void remove(const AudioSource* source);
    void clear() { m_sources.clear(); }
    bool empty() const { return m_sources.empty(); }
    size_t size() const { return m_sources.size(); }

    // The next out.size() / 2 frames.
    void mix(std::span<int16_t> out);
    void mix(std::span<float> out);

private:
    std::vector<std::shared_ptr<AudioSource>> m_sources;
    std::vector<float> m_scratch;
};

} // namespace swf
