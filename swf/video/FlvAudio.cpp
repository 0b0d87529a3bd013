#include "swf/video/FlvAudio.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace swf {

namespace {

constexpr int mixRate = 44100;

// SoundFormat of an FLV audio tag to a libavcodec decoder; 8-bit PCM is
// unsigned, 16-bit little-endian.
const char* decoderFor(uint8_t flags)
{
    const bool sixteenBit = flags & 0x02;
    switch (flags >> 4) {
    case 0:
    case 3:
        return sixteenBit ? "pcm_s16le" : "pcm_u8";
    case 1:
        return "adpcm_swf";
    case 2:
    case 14:
        return "mp3float";
    case 4:
    case 5:
    case 6:
        return "nellymoser";
    case 10:
        return "aac";
    case 11:
        return "libspeex";
    default:
        return nullptr;
    }
}

// SoundRate, except for the formats whose rate the format fixes.
int rateOf(uint8_t flags)
{
    switch (flags >> 4) {
    case 4:
    case 11:
        return 16000;
    case 5:
    case 14:
        return 8000;
    default: {
        static constexpr int rates[] = { 5512, 11025, 22050, 44100 };
        return rates[(flags >> 2) & 3];
    }
    }
}

} // namespace

struct FlvAudio::Decoder {
    AVCodecContext* context = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool broken = false;

    ~Decoder()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&context);
    }

    bool open(uint8_t flags)
    {
        const char* name = decoderFor(flags);
        const AVCodec* codec = name ? avcodec_find_decoder_by_name(name) : nullptr;
        if (!codec || !packet || !frame)
            return false;
        context = avcodec_alloc_context3(codec);
        if (!context)
            return false;
        context->sample_rate = rateOf(flags);
        const bool stereo = (flags & 1) && (flags >> 4) != 4 && (flags >> 4) != 5 && (flags >> 4) != 6;
        av_channel_layout_default(&context->ch_layout, stereo ? 2 : 1);
        return avcodec_open2(context, codec, nullptr) == 0;
    }
};

FlvAudio::FlvAudio(std::shared_ptr<const std::vector<uint8_t>> bytes, std::vector<FlvPacket> packets)
    : m_bytes(std::move(bytes)), m_packets(std::move(packets))
{
}

FlvAudio::~FlvAudio() = default;

void FlvAudio::seek(double seconds)
{
    std::lock_guard guard(m_lock);
    const auto timeMs = static_cast<uint32_t>(std::max(0.0, seconds * 1000));
    m_next = size_t(std::lower_bound(m_packets.begin(), m_packets.end(), timeMs,
                        [](const FlvPacket& p, uint32_t t) { return p.timeMs < t; })
        - m_packets.begin());
    m_pending.clear();
    // A track whose codec would not open has nothing to flush.
    if (m_decoder && m_decoder->context && avcodec_is_open(m_decoder->context))
        avcodec_flush_buffers(m_decoder->context);
}

void FlvAudio::setPaused(bool paused)
{
    std::lock_guard guard(m_lock);
    m_paused = paused;
}

void FlvAudio::close()
{
    std::lock_guard guard(m_lock);
    m_closed = true;
}

bool FlvAudio::decodeNext()
{
    if (m_next >= m_packets.size())
        return false;
    const FlvPacket& packet = m_packets[m_next++];
    if (!m_decoder) {
        m_decoder = std::make_unique<Decoder>();
        m_decoder->broken = !m_decoder->open(packet.flags);
    }
    Decoder& d = *m_decoder;
    if (d.broken)
        return true;
    std::span<const uint8_t> data = packet.data;
    if ((packet.flags >> 4) == 10) {
        // AACPacketType: 0 is the AudioSpecificConfig, taken as extra data.
        if (data.empty())
            return true;
        if (data[0] == 0) {
            av_freep(&d.context->extradata);
            d.context->extradata = static_cast<uint8_t*>(av_mallocz(data.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (d.context->extradata) {
                std::copy(data.begin() + 1, data.end(), d.context->extradata);
                d.context->extradata_size = int(data.size() - 1);
                const AVCodec* codec = d.context->codec;
                avcodec_close(d.context);
                d.broken = avcodec_open2(d.context, codec, nullptr) != 0;
            }
            return true;
        }
        data = data.subspan(1);
    }
    if (data.empty() || av_new_packet(d.packet, int(data.size())) < 0)
        return true;
    std::copy(data.begin(), data.end(), d.packet->data);
    const int sent = avcodec_send_packet(d.context, d.packet);
    av_packet_unref(d.packet);
    if (sent < 0)
        return true;
    while (avcodec_receive_frame(d.context, d.frame) == 0) {
        if (!d.resampler) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&d.resampler, &stereo, AV_SAMPLE_FMT_FLT, mixRate, &d.frame->ch_layout,
                    static_cast<AVSampleFormat>(d.frame->format), d.frame->sample_rate, 0, nullptr)
                    < 0
                || swr_init(d.resampler) < 0) {
                d.broken = true;
                av_frame_unref(d.frame);
                return true;
            }
        }
        const int room = swr_get_out_samples(d.resampler, d.frame->nb_samples);
        std::vector<float> converted(size_t(std::max(room, 0)) * 2);
        uint8_t* out[1] = { reinterpret_cast<uint8_t*>(converted.data()) };
        const int frames = swr_convert(d.resampler, out, room, const_cast<const uint8_t**>(d.frame->extended_data),
            d.frame->nb_samples);
        if (frames > 0)
            m_pending.insert(m_pending.end(), converted.begin(), converted.begin() + frames * 2);
        av_frame_unref(d.frame);
    }
    return true;
}

bool FlvAudio::mixInto(std::span<float> out)
{
    std::lock_guard guard(m_lock);
    if (m_closed)
        return false;
    if (m_paused)
        return true;
    while (m_pending.size() < out.size() && decodeNext()) { }
    const size_t count = std::min(out.size(), m_pending.size());
    for (size_t i = 0; i < count; ++i)
        out[i] += m_pending[i];
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(count));
    return !m_pending.empty() || m_next < m_packets.size();
}

} // namespace swf
