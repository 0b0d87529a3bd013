#pragma once

#include "swf/sound/SoundTransform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace swf {

// What every voice does to its samples on the way into the mix: the channel
// gains, moved smoothly when a script changes them, and the short fades
// that keep a start or a stop from clicking.
class VoiceOutput {
public:
    static constexpr int startRampFrames = 88; // 2 ms
    static constexpr int stopRampFrames = 220; // 5 ms

    // Starts a fade to silence; finished() once it is done.
    void stop() { m_stopping = true; }
    bool stopping() const { return m_stopping; }
    bool finished() const { return m_stopping && m_stopRamp >= stopRampFrames; }

    // Gains for the next block of frames, interpolated from the last ones.
    void beginBlock(const ChannelGains& target, size_t frames);
    // Adds one frame (input left and right, -1..1, already enveloped) to out.
    void add(float left, float right, float* out)
    {
        float fade = 1;
        if (m_startRamp < startRampFrames)
            fade = static_cast<float>(++m_startRamp) / startRampFrames;
        if (m_stopping)
            fade *= 1 - static_cast<float>(std::min(++m_stopRamp, stopRampFrames)) / stopRampFrames;
        ChannelGains& g = m_gains;
        out[0] += fade * (g.leftToLeft * left + g.rightToLeft * right);
        out[1] += fade * (g.leftToRight * left + g.rightToRight * right);
        g.leftToLeft += m_step.leftToLeft;
        g.rightToLeft += m_step.rightToLeft;
        g.leftToRight += m_step.leftToRight;
        g.rightToRight += m_step.rightToRight;
    }

private:
    ChannelGains m_gains;
    ChannelGains m_step { 0, 0, 0, 0 };
    bool m_started = false;
    bool m_stopping = false;
    int m_startRamp = 0;
    int m_stopRamp = 0;
};

// Sample i of an interleaved buffer as a -1..1 pair (mono doubled).
inline void framePair(const int16_t* samples, int channels, size_t frame, float& left, float& right)
{
    constexpr float scale = 1.0f / 32768.0f;
    if (channels == 2) {
        left = samples[frame * 2] * scale;
        right = samples[frame * 2 + 1] * scale;
    } else {
        left = right = samples[frame] * scale;
    }
}

} // namespace swf
