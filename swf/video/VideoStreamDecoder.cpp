#include "swf/video/VideoStreamDecoder.h"

namespace swf {

VideoStreamDecoder::VideoStreamDecoder(std::shared_ptr<const VideoDefinition> stream) : m_stream(std::move(stream)) { }
VideoStreamDecoder::~VideoStreamDecoder() = default;

const Image* VideoStreamDecoder::pictureAt(uint16_t number)
{
    if (m_unusable || !m_stream)
        return nullptr;
    const VideoFrames& frames = *m_stream->frames;
    auto target = frames.upper_bound(number);
    if (target == frames.begin())
        return nullptr;
    --target; // the last frame the stream has at or before `number`
    if (m_shown == target->first)
        return m_decoder && !m_decoder->picture().pixels.empty() ? &m_decoder->picture() : nullptr;

    if (!m_decoder) {
        auto created = VideoDecoder::create(m_stream->codec, VideoPackets::Swf, m_stream->deblocking);
        if (!created) {
            m_unusable = true;
            return nullptr;
        }
        m_decoder = std::move(*created);
    }

    // Start from the last key frame, or go on from the frame decoded when
    // it lies between that key frame and the target.
    auto start = target;
    while (start != frames.begin() && !isKeyFrame(m_stream->codec, VideoPackets::Swf, start->second))
        --start;
    if (m_decoded && *m_decoded >= start->first && *m_decoded < target->first) {
        start = frames.upper_bound(*m_decoded);
    } else {
        m_decoder->reset();
    }
    for (auto it = start;; ++it) {
        // A damaged frame leaves the picture before it; the next key frame mends it.
        (void)m_decoder->decode(it->second);
        m_decoded = it->first;
        if (it == target)
            break;
    }
    m_shown = target->first;
    return m_decoder->picture().pixels.empty() ? nullptr : &m_decoder->picture();
}

} // namespace swf
