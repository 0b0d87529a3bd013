#include "swf/sound/EventVoice.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr double mixRate = 44100;

} // namespace

EventVoice::EventVoice(SoundKey key, std::shared_ptr<const DecodedSound> sound, EventPlayback playback)
    : m_key(key), m_sound(std::move(sound)), m_playback(std::move(playback))
{
    double frames = m_sound ? static_cast<double>(m_sound->frames()) : 0;
    if (!m_sound || frames == 0 || m_sound->rate == 0) {
        m_done = true;
        return;
    }
    m_step = m_sound->rate / mixRate;
    // In and out points count 44 kHz samples whatever the sound's rate.
    const SoundInfo& info = m_playback.info;
    m_begin = std::min(frames, info.inPoint ? *info.inPoint * m_step : 0.0);
    m_end = std::clamp(info.outPoint ? *info.outPoint * m_step : frames, m_begin, frames);
    m_loopsLeft = std::max<uint32_t>(info.loops, 1);
    m_position = m_begin + std::max(0.0, m_playback.offsetSeconds) * m_sound->rate;
    if (m_end <= m_begin || m_position >= m_end)
        m_done = true;
}

float EventVoice::envelopeLevel(bool left, uint64_t played) const
{
    const auto& points = m_playback.info.envelope;
    if (points.empty())
        return 1;
    auto level = [left](const SoundEnvelopePoint& p) { return (left ? p.left : p.right) / 32768.0f; };
    if (played <= points.front().position)
        return level(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& a = points[i - 1];
        const auto& b = points[i];
        if (played < b.position && b.position > a.position) {
            float t = static_cast<float>(played - a.position) / static_cast<float>(b.position - a.position);
            return level(a) + (level(b) - level(a)) * t;
        }
    }
    return level(points.back());
}

bool EventVoice::mixInto(std::span<float> out)
{
    if (finished())
        return false;
    const size_t frames = out.size() / 2;
    m_output.beginBlock(combinedGains(m_playback.transforms), frames);
    const int16_t* samples = m_sound->samples.data();
    const int channels = m_sound->channels;
    const size_t last = m_sound->frames() - 1;
    // The envelope's levels move slowly: taken at both ends of the block
    // and drawn straight between.
    const bool enveloped = !m_playback.info.envelope.empty();
    float envelopeLeft = 1, envelopeRight = 1, stepLeft = 0, stepRight = 0;
    if (enveloped) {
        envelopeLeft = envelopeLevel(true, m_played);
        envelopeRight = envelopeLevel(false, m_played);
        stepLeft = (envelopeLevel(true, m_played + frames) - envelopeLeft) / static_cast<float>(frames);
        stepRight = (envelopeLevel(false, m_played + frames) - envelopeRight) / static_cast<float>(frames);
    }
    for (size_t i = 0; i < frames; ++i) {
        if (m_position >= m_end) {
            if (--m_loopsLeft == 0) {
                m_done = true;
                return false;
            }
            m_position = m_begin + (m_position - m_end);
        }
        size_t index = static_cast<size_t>(m_position);
        float fraction = static_cast<float>(m_position - static_cast<double>(index));
        float l0, r0, l1, r1;
        framePair(samples, channels, index, l0, r0);
        framePair(samples, channels, std::min(index + 1, last), l1, r1);
        float left = l0 + (l1 - l0) * fraction;
        float right = r0 + (r1 - r0) * fraction;
        if (enveloped) {
            left *= envelopeLeft;
            right *= envelopeRight;
            envelopeLeft += stepLeft;
            envelopeRight += stepRight;
        }
        m_output.add(left, right, &out[i * 2]);
        m_position += m_step;
        ++m_played;
        if (m_output.finished())
            return false;
    }
    return true;
}

double EventVoice::positionMs() const
{
    if (!m_sound || m_sound->rate == 0)
        return 0;
    return std::max(0.0, m_position - m_begin) * 1000.0 / m_sound->rate;
}

double EventVoice::durationMs() const
{
    return m_sound && m_sound->rate ? m_sound->frames() * 1000.0 / m_sound->rate : 0;
}

} // namespace swf
