#include "swf/sound/SoundBlockDecoder.h"

#include "swf/sound/AdpcmDecoder.h"
#include "swf/sound/DecodedSound.h"

namespace swf {

SoundBlockDecoder::SoundBlockDecoder(const SoundFormat& format) : m_format(format)
{
    switch (format.codec) {
    case SoundCodec::Mp3:
        m_mp3 = std::make_unique<Mp3Decoder>();
        break;
    case SoundCodec::Nellymoser16k:
    case SoundCodec::Nellymoser8k:
    case SoundCodec::Nellymoser:
    case SoundCodec::Speex:
        // Both are mono codecs whatever the type bit says.
        m_format.stereo = false;
        m_codec = std::make_unique<CodecDecoder>(format.codec, format.rate, 1);
        break;
    case SoundCodec::PcmNative:
    case SoundCodec::Adpcm:
    case SoundCodec::PcmLittleEndian:
        break;
    }
}

SoundBlockDecoder::~SoundBlockDecoder() = default;

uint32_t SoundBlockDecoder::rate() const
{
    return m_mp3 && m_mp3->rate() != 0 ? m_mp3->rate() : m_format.rate;
}

int SoundBlockDecoder::channels() const
{
    return m_mp3 && m_mp3->channels() != 0 ? m_mp3->channels() : m_format.channels();
}

void SoundBlockDecoder::decode(std::span<const uint8_t> block, std::vector<int16_t>& out, size_t maxSamples)
{
    size_t before = out.size();
    switch (m_format.codec) {
    case SoundCodec::Mp3:
        m_mp3->decode(block, out, maxSamples);
        break;
    case SoundCodec::Adpcm:
        (void)decodeAdpcm(block, m_format.channels(), out, maxSamples);
        break;
    case SoundCodec::PcmNative:
    case SoundCodec::PcmLittleEndian:
        decodePcm(m_format, block, out);
        if (out.size() > maxSamples)
            out.resize(maxSamples);
        break;
    case SoundCodec::Nellymoser16k:
    case SoundCodec::Nellymoser8k:
    case SoundCodec::Nellymoser:
    case SoundCodec::Speex:
        m_codec->decode(block, out, maxSamples);
        break;
    }
    // A block cut inside a stereo pair loses the odd sample.
    size_t added = out.size() - before;
    if (channels() == 2 && added % 2 != 0)
        out.pop_back();
}

} // namespace swf
