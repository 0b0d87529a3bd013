/*
 * Encodes 16-bit mono samples with the libavcodec encoder for a codec id and returns each output
 * packet as its own byte vector. The MP3 entry point keeps those packets apart, while the
 * Nellymoser one concatenates them through joined(). The shared encoder opens a one-channel
 * context at the given rate, feeds it fixed-size frames, and then flushes it. An encoder that is
 * not found or fails to open yields an empty result, not an error.
 */
#include "tools/swfbuilder/AudioEncoding.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace swfbuilder {

namespace {

std::vector<std::vector<uint8_t>> encode(AVCodecID id, std::span<const int16_t> mono, uint32_t rate)
{
    std::vector<std::vector<uint8_t>> bytes;
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        return bytes;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = static_cast<int>(rate);
    av_channel_layout_default(&context->ch_layout, 1);
    // Takes the first sample format the encoder lists, or signed 16-bit if it lists none; the
    // sample loop below converts to whichever format is chosen here.
    context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    context->bit_rate = 64000;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        av_frame_free(&frame);
        av_packet_free(&packet);
        return bytes;
    }
    // Pulls every packet the encoder has ready, stopping when it asks for more input or reaches
    // end of stream; it runs after each frame and once more after the flush.
    auto drain = [&] {
        while (avcodec_receive_packet(context, packet) >= 0) {
            bytes.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    // frame_size is known only after avcodec_open2, and every frame carries exactly that many
    // samples with the tail zero-padded. For example, 1000 samples with a frame size of 256 give
    // four frames, the last holding 232 real samples and 24 zeros.
    const size_t frameSize = static_cast<size_t>(context->frame_size);
    for (size_t offset = 0; offset < mono.size(); offset += frameSize) {
        frame->nb_samples = static_cast<int>(frameSize);
        frame->format = context->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        // The buffer is allocated again on each pass because av_frame_unref below releases it.
        av_frame_get_buffer(frame, 0);
        for (size_t i = 0; i < frameSize; ++i) {
            int16_t sample = offset + i < mono.size() ? mono[offset + i] : 0;
            // Only plane 0 is written, which is enough even for planar formats because the layout
            // has one channel. Float formats scale into [-1, 1); S32P moves the sample into the
            // top 16 bits, so -2 becomes -131072.
            switch (context->sample_fmt) {
            case AV_SAMPLE_FMT_FLT:
            case AV_SAMPLE_FMT_FLTP:
                reinterpret_cast<float*>(frame->data[0])[i] = sample / 32768.0f;
                break;
            case AV_SAMPLE_FMT_S32P:
                reinterpret_cast<int32_t*>(frame->data[0])[i] = sample * 65536;
                break;
            default:
                reinterpret_cast<int16_t*>(frame->data[0])[i] = sample;
                break;
            }
        }
        avcodec_send_frame(context, frame);
        av_frame_unref(frame);
        drain();
    }
    // A null frame puts the encoder into draining mode, so the drain that follows collects the
    // packets it still buffers.
    avcodec_send_frame(context, nullptr);
    drain();
    avcodec_free_context(&context);
    av_frame_free(&frame);
    av_packet_free(&packet);
    return bytes;
}

} // namespace

std::vector<std::vector<uint8_t>> encodeMp3(std::span<const int16_t> mono, uint32_t rate)
{
    return encode(AV_CODEC_ID_MP3, mono, rate);
}

std::vector<uint8_t> joined(const std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<uint8_t> bytes;
    for (const auto& packet : packets)
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    return bytes;
}

std::vector<uint8_t> encodeNellymoser(std::span<const int16_t> mono, uint32_t rate)
{
    return joined(encode(AV_CODEC_ID_NELLYMOSER, mono, rate));
}

} // namespace swfbuilder
