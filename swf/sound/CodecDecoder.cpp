#include "swf/sound/CodecDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Nellymoser codes 256 samples in each 64-byte block.
constexpr size_t nellymoserBlock = 64;

int16_t toSample(float value)
{
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

CodecDecoder::CodecDecoder(SoundCodec codec, uint32_t rate, int channels) : m_codec(codec), m_channels(channels)
{
    const AVCodec* decoder
        = avcodec_find_decoder(codec == SoundCodec::Speex ? AV_CODEC_ID_SPEEX : AV_CODEC_ID_NELLYMOSER);
    if (!decoder)
        return;
    m_context = avcodec_alloc_context3(decoder);
    if (!m_context)
        return;
    m_context->sample_rate = static_cast<int>(rate);
    av_channel_layout_default(&m_context->ch_layout, channels);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet || avcodec_open2(m_context, decoder, nullptr) < 0) {
        avcodec_free_context(&m_context);
        m_context = nullptr;
    }
}

CodecDecoder::~CodecDecoder()
{
    avcodec_free_context(&m_context);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
}

void CodecDecoder::decode(std::span<const uint8_t> data, std::vector<int16_t>& out, size_t maxSamples)
{
    if (!m_context)
        return;
    if (m_codec == SoundCodec::Speex) {
        send(data, out, maxSamples);
        return;
    }
    // Whole blocks only, a few at a time: a cut-off last block is dropped.
    constexpr size_t packetSize = nellymoserBlock * 16;
    size_t usable = data.size() - data.size() % nellymoserBlock;
    for (size_t offset = 0; offset < usable && out.size() < maxSamples; offset += packetSize)
        send(data.subspan(offset, std::min(packetSize, usable - offset)), out, maxSamples);
}

void CodecDecoder::send(std::span<const uint8_t> packet, std::vector<int16_t>& out, size_t maxSamples)
{
    if (packet.empty() || av_new_packet(m_packet, static_cast<int>(packet.size())) < 0)
        return;
    std::copy(packet.begin(), packet.end(), m_packet->data);
    int sent = avcodec_send_packet(m_context, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0)
        return;
    while (avcodec_receive_frame(m_context, m_frame) >= 0) {
        int channels = std::min(m_frame->ch_layout.nb_channels, 2);
        if (channels != m_channels || out.size() + size_t(m_frame->nb_samples) * size_t(channels) > maxSamples) {
            av_frame_unref(m_frame);
            continue;
        }
        for (int i = 0; i < m_frame->nb_samples; ++i) {
            for (int c = 0; c < channels; ++c) {
                switch (m_frame->format) {
                case AV_SAMPLE_FMT_FLT:
                    out.push_back(toSample(reinterpret_cast<const float*>(m_frame->data[0])[i * channels + c]));
                    break;
                case AV_SAMPLE_FMT_FLTP:
                    out.push_back(toSample(reinterpret_cast<const float*>(m_frame->data[c])[i]));
                    break;
                case AV_SAMPLE_FMT_S16:
                    out.push_back(reinterpret_cast<const int16_t*>(m_frame->data[0])[i * channels + c]);
                    break;
                case AV_SAMPLE_FMT_S16P:
                    out.push_back(reinterpret_cast<const int16_t*>(m_frame->data[c])[i]);
                    break;
                default:
                    out.push_back(0);
                    break;
                }
            }
        }
        av_frame_unref(m_frame);
    }
}

} // namespace swf
