/*
 * Builds inputs for the video tests by encoding flat-colour pictures with libavcodec, wrapping
 * those packets as FLV video tags, making PCM square-wave audio tags, and joining any tags into a
 * complete FLV file. The helpers in the anonymous namespace write big-endian integers and AMF0
 * values, the byte order FLV and its script data use. flvVideoTags calls encodeFlatPictures with a
 * key interval of 3 and marks its own FrameType with the same interval, so tag types match the
 * pictures the encoder made. flvFile only serialises the tags it is given; callers choose and
 * order them.
 */
#include "tests/swf/video/VideoFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace videotest {

namespace {

void appendU8(Packet& out, uint8_t v)
{
    out.push_back(v);
}
// Most significant byte first, so 0x1234 becomes 0x12, 0x34.
void appendU16(Packet& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
// Only the low 24 bits of v are written; higher bits are dropped.
void appendU24(Packet& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void appendU32(Packet& out, uint32_t v)
{
    appendU16(out, uint16_t(v >> 16));
    appendU16(out, uint16_t(v));
}
// AMF0 numbers are IEEE doubles in big-endian order; memcpy copies the bit pattern into an integer
// so it can be split into two 32-bit halves.
void appendDouble(Packet& out, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendU32(out, uint32_t(bits >> 32));
    appendU32(out, uint32_t(bits));
}
// An AMF0 short string is a 16-bit length followed by the bytes, with no terminator.
void appendAmfString(Packet& out, const std::string& text)
{
    appendU16(out, uint16_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

// Each colour fills an RGBA buffer, which swscale converts to the encoder's pixel format; each
// frame is sent and the ready packets are drained. A final flush collects the rest. If the encoder
// is not found, a test failure is recorded and an empty list is returned.
std::vector<Packet> encodeFlatPictures(
    const std::string& encoderName, int width, int height, const std::vector<swf::Rgba>& colours, int keyInterval)
{
    std::vector<Packet> packets;
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName.c_str());
    EXPECT_NE(codec, nullptr) << encoderName;
    if (!codec)
        return packets;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = width;
    context->height = height;
    // With a time base of 1/12 s, each pts step of one is one picture at 12 per second.
    context->time_base = { 1, 12 };
    context->framerate = { 12, 1 };
    context->gop_size = keyInterval;
    // Without B-frames, packets come out in picture order, so packet i belongs to colour i.
    context->max_b_frames = 0;
    // Uses the first pixel format the encoder lists, or YUV420P if it lists none.
    context->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    if (encoderName == "flv") {
        // A high fixed quality, so flat colours come back within a few levels.
        context->flags |= AV_CODEC_FLAG_QSCALE;
        // The QSCALE flag with global_quality of FF_QP2LAMBDA * 2 encodes every picture at a fixed
        // quantiser of 2.
        context->global_quality = FF_QP2LAMBDA * 2;
    }
    if (encoderName == "flashsv")
        context->keyint_min = keyInterval;
    EXPECT_EQ(avcodec_open2(context, codec, nullptr), 0);

    AVFrame* frame = av_frame_alloc();
    frame->format = context->pix_fmt;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    // Source and target sizes are equal, so only the colour format changes; point sampling avoids
    // blending neighbours.
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, context->pix_fmt, SWS_POINT,
        nullptr, nullptr, nullptr);
    AVPacket* packet = av_packet_alloc();
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    int64_t pts = 0;
    // Packet data is copied into the list before unref releases the encoder's buffer.
    auto drain = [&] {
        while (avcodec_receive_packet(context, packet) == 0) {
            packets.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    for (const swf::Rgba& colour : colours) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = colour.r;
            rgba[i + 1] = colour.g;
            rgba[i + 2] = colour.b;
            rgba[i + 3] = 255;
        }
        // The encoder may still hold a reference to the previous frame's buffer; this gives the
        // frame its own buffer before it is overwritten.
        av_frame_make_writable(frame);
        const uint8_t* source[1] = { rgba.data() };
        int sourceStride[1] = { width * 4 };
        sws_scale(scaler, source, sourceStride, 0, height, frame->data, frame->linesize);
        frame->pts = pts;
        // Forces a key picture at every multiple of keyInterval. With an interval of 3, pts 0 and
        // 3 are key and the others are left to the encoder.
        frame->pict_type = pts % keyInterval == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        ++pts;
        EXPECT_EQ(avcodec_send_frame(context, frame), 0);
        drain();
    }
    // A null frame puts the encoder in flush mode so that the last drain collects any packets it
    // still holds.
    avcodec_send_frame(context, nullptr);
    drain();
    av_packet_free(&packet);
    sws_freeContext(scaler);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    EXPECT_EQ(packets.size(), colours.size());
    return packets;
}

// The header is the signature, version 1, a flags byte (4 for audio, 1 for video), a header size
// of 9 and a zero PreviousTagSize0.
Packet flvFile(const std::vector<FlvTag>& tags, bool hasAudio, bool hasVideo)
{
    Packet out { 'F', 'L', 'V', 1 };
    appendU8(out, uint8_t((hasAudio ? 4 : 0) | (hasVideo ? 1 : 0)));
    appendU32(out, 9);
    appendU32(out, 0); // PreviousTagSize0
    for (const FlvTag& tag : tags) {
        appendU8(out, tag.type);
        appendU24(out, uint32_t(tag.data.size()));
        appendU24(out, tag.timestampMs & 0xFFFFFF);
        // The timestamp's low 24 bits come first and its top byte follows as TimestampExtended, so
        // 0x01000010 is written as 00 00 10, then 01.
        appendU8(out, uint8_t(tag.timestampMs >> 24));
        // StreamID is always 0.
        appendU24(out, 0);
        out.insert(out.end(), tag.data.begin(), tag.data.end());
        // The back-pointer is the tag's size: 11 header bytes (1 + 3 + 3 + 1 + 3) plus the data.
        appendU32(out, uint32_t(11 + tag.data.size()));
    }
    return out;
}

Packet flvMetaData(const std::vector<std::pair<std::string, double>>& entries)
{
    Packet out;
    appendU8(out, 2); // string
    appendAmfString(out, "onMetaData");
    // An ECMA array: a 32-bit count, then name and value pairs, each value being a number marker
    // followed by a double.
    appendU8(out, 8); // ECMA array
    appendU32(out, uint32_t(entries.size()));
    for (const auto& [name, value] : entries) {
        appendAmfString(out, name);
        appendU8(out, 0); // number
        appendDouble(out, value);
    }
    // The object end marker is an empty name (two zero bytes) followed by 9, which fits one 24-bit
    // write of 9.
    appendU24(out, 9); // object end
    return out;
}

std::vector<FlvTag> flvVideoTags(int width, int height, const std::vector<swf::Rgba>& colours, double framesPerSecond)
{
    std::vector<FlvTag> tags;
    const int keyInterval = 3;
    std::vector<Packet> packets = encodeFlatPictures("flv", width, height, colours, keyInterval);
    for (size_t i = 0; i < packets.size(); ++i) {
        FlvTag tag;
        tag.type = 9;
        // At 12 pictures per second, picture 1 gets lround(83.33) = 83 ms.
        tag.timestampMs = uint32_t(std::lround(double(i) * 1000.0 / framesPerSecond));
        // FrameType (1 key, 2 inter) and CodecID 2 (Sorenson H.263).
        tag.data.push_back(uint8_t((i % keyInterval == 0 ? 1 : 2) << 4 | 2));
        tag.data.insert(tag.data.end(), packets[i].begin(), packets[i].end());
        tags.push_back(std::move(tag));
    }
    return tags;
}

std::vector<FlvTag> flvToneTags(double seconds)
{
    std::vector<FlvTag> tags;
    // There are ten pieces per second, so 0.25 s gives lround(2.5) = 3 pieces.
    const int pieces = int(std::lround(seconds * 10));
    // At 44100 Hz, 4410 stereo frames last 1/10 s, which matches the 100 ms timestamp step.
    const int framesPerPiece = 4410;
    for (int piece = 0; piece < pieces; ++piece) {
        FlvTag tag;
        tag.type = 8;
        tag.timestampMs = uint32_t(piece * 100);
        // SoundFormat 3 (PCM little-endian), SoundRate 3 (44 kHz), 16-bit, stereo.
        tag.data.push_back(uint8_t(3 << 4 | 3 << 2 | 1 << 1 | 1));
        for (int i = 0; i < framesPerPiece; ++i) {
            // A 441 Hz square wave at half scale.
            const int16_t sample = (i / 50) % 2 ? 16384 : -16384;
            for (int channel = 0; channel < 2; ++channel) {
                // Each sample is written low byte first, the same value for left and then right.
                tag.data.push_back(uint8_t(sample & 0xFF));
                tag.data.push_back(uint8_t((sample >> 8) & 0xFF));
            }
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

} // namespace videotest
