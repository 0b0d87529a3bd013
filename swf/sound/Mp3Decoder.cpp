#include "swf/sound/Mp3Decoder.h"

#include <mpg123.h>

namespace swf {

Mp3Decoder::Mp3Decoder()
{
    int error = MPG123_OK;
    m_handle = mpg123_new(nullptr, &error);
    if (!m_handle)
        return;
    mpg123_param(m_handle, MPG123_FLAGS, MPG123_QUIET, 0);
    // Every rate, in 16-bit samples: the mixer resamples.
    mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(m_handle) != MPG123_OK) {
        mpg123_delete(m_handle);
        m_handle = nullptr;
    }
}

Mp3Decoder::~Mp3Decoder()
{
    if (m_handle)
        mpg123_delete(m_handle);
}

bool Mp3Decoder::decode(std::span<const uint8_t> data, std::vector<int16_t>& out, size_t maxSamples)
{
    if (!m_handle)
        return false;
    if (!data.empty() && mpg123_feed(m_handle, data.data(), data.size()) != MPG123_OK)
        return true;
    for (;;) {
        off_t frameNumber = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        int result = mpg123_decode_frame(m_handle, &frameNumber, &audio, &bytes);
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(m_handle, &rate, &channels, &encoding);
            // A stream whose format changes midway keeps its first one.
            if (m_rate == 0) {
                m_rate = static_cast<uint32_t>(rate);
                m_channels = channels;
            }
            continue;
        }
        if (result != MPG123_OK)
            return true; // MPG123_NEED_MORE, or a frame it cannot read
        size_t count = bytes / sizeof(int16_t);
        if (m_channels == 0 || out.size() + count > maxSamples)
            return true;
        const auto* samples = reinterpret_cast<const int16_t*>(audio);
        out.insert(out.end(), samples, samples + count);
    }
}

} // namespace swf
