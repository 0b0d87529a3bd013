#include "swf/sound/StreamVoice.h"

#include "swf/sound/DecodedSound.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

constexpr double mixRate = 44100;

const SoundStreamBlock* blockOf(const Frame& frame)
{
    // A block is kept whole, so the pointer outlives the walk.
    for (const ControlTag& tag : frame.tags.kept()) {
        if (const auto* block = std::get_if<SoundStreamBlock>(&tag))
            return block;
    }
    return nullptr;
}

} // namespace

StreamVoice::StreamVoice(std::shared_ptr<const Timeline> timeline, uint32_t startFrame, double frameRate,
    std::vector<std::shared_ptr<const SoundTransform>> transforms)
    : m_timeline(std::move(timeline))
    , m_head(m_timeline && m_timeline->soundStream ? *m_timeline->soundStream : SoundStreamHead {})
    , m_decoder(m_head.stream)
    , m_transforms(std::move(transforms))
    , m_startFrame(startFrame)
    , m_nextFrame(startFrame)
    , m_frameRate(std::max(frameRate, 1.0))
{
    m_done = true;
    if (!m_timeline || !m_timeline->soundStream)
        return;
    for (uint32_t f = startFrame; f < m_timeline->frames.size(); ++f) {
        if (blockOf(m_timeline->frames[f])) {
            m_lastBlockFrame = f;
            m_done = false;
        }
    }
    // The block an MP3 stream starts at says how much decoder delay comes
    // before its frame's first sample.
    if (const auto* block = startFrame < m_timeline->frames.size() ? blockOf(m_timeline->frames[startFrame]) : nullptr;
        block && m_head.stream.codec == SoundCodec::Mp3 && block->data->size() >= 4) {
        auto seek = static_cast<int16_t>((*block->data)[2] | ((*block->data)[3] << 8));
        m_skip = static_cast<size_t>(std::max<int16_t>(seek, 0));
    }
}

uint32_t StreamVoice::soundFrame() const
{
    return m_startFrame + static_cast<uint32_t>(static_cast<double>(m_mixed) * m_frameRate / mixRate);
}

bool StreamVoice::decodeNextFrame()
{
    if (m_nextFrame > m_lastBlockFrame || m_nextFrame >= m_timeline->frames.size())
        return false;
    const SoundStreamBlock* block = blockOf(m_timeline->frames[m_nextFrame++]);
    size_t before = m_buffer.size();
    int channels = m_decoder.channels();
    if (block && block->data) {
        std::span<const uint8_t> data(*block->data);
        // MP3 blocks open with SampleCount and SeekSamples.
        if (m_head.stream.codec == SoundCodec::Mp3)
            data = data.size() >= 4 ? data.subspan(4) : std::span<const uint8_t> {};
        m_decoder.decode(data, m_buffer, m_buffer.size() + maxDecodedSamples / 16);
        channels = m_decoder.channels();
        size_t dropped = std::min(m_skip, (m_buffer.size() - before) / static_cast<size_t>(channels));
        m_buffer.erase(m_buffer.begin() + static_cast<ptrdiff_t>(before),
            m_buffer.begin() + static_cast<ptrdiff_t>(before + dropped * static_cast<size_t>(channels)));
        m_skip -= dropped;
    }
    if (!block) {
        // A frame without its block is that frame's time of silence.
        size_t frames = static_cast<size_t>(m_decoder.rate() / m_frameRate);
        m_buffer.insert(m_buffer.end(), frames * static_cast<size_t>(channels), 0);
    }
    return true;
}

bool StreamVoice::mixInto(std::span<float> out)
{
    if (finished())
        return false;
    const size_t frames = out.size() / 2;
    m_output.beginBlock(combinedGains(m_transforms), frames);
    for (size_t i = 0; i < frames; ++i) {
        const int channels = m_decoder.channels();
        size_t available = m_buffer.size() / static_cast<size_t>(channels);
        while (static_cast<size_t>(m_position) + 1 >= available) {
            if (!decodeNextFrame()) {
                if (static_cast<size_t>(m_position) >= available) {
                    m_done = true;
                    return false;
                }
                break;
            }
            available = m_buffer.size() / static_cast<size_t>(m_decoder.channels());
        }
        size_t index = static_cast<size_t>(m_position);
        size_t next = std::min(index + 1, available - 1);
        float fraction = static_cast<float>(m_position - static_cast<double>(index));
        float l0, r0, l1, r1;
        framePair(m_buffer.data(), m_decoder.channels(), index, l0, r0);
        framePair(m_buffer.data(), m_decoder.channels(), next, l1, r1);
        m_output.add(l0 + (l1 - l0) * fraction, r0 + (r1 - r0) * fraction, &out[i * 2]);
        m_position += m_decoder.rate() / mixRate;
        ++m_mixed;
        if (m_output.finished())
            return false;
    }
    // What has been played is dropped, a second's worth at a time.
    size_t consumed = static_cast<size_t>(m_position);
    if (consumed > 44100) {
        size_t channels = static_cast<size_t>(m_decoder.channels());
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<ptrdiff_t>(consumed * channels));
        m_position -= static_cast<double>(consumed);
    }
    return true;
}

} // namespace swf
