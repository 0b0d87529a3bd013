#include "swf/video/VideoDecoder.h"

#include "swf/format/BitReader.h"
#include "swf/video/FfmpegError.h"
#include "swf/video/PaddedRows.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace swf {

namespace {

const char* decoderName(VideoCodec codec)
{
    switch (codec) {
    case VideoCodec::SorensonH263:
        return "flv";
    case VideoCodec::ScreenVideo:
        return "flashsv";
    case VideoCodec::Vp6:
        return "vp6f";
    case VideoCodec::Vp6Alpha:
        return "vp6a";
    case VideoCodec::ScreenVideo2:
        return "flashsv2";
    }
    return "";
}

bool isVp6(VideoCodec codec)
{
    return codec == VideoCodec::Vp6 || codec == VideoCodec::Vp6Alpha;
}

// Screen video's key frames carry every block; an inter frame leaves the
// unchanged ones empty (a DataSize of 0).
bool screenVideoKeyFrame(std::span<const uint8_t> packet)
{
    BitReader reader(packet);
    auto blockWidth = reader.ub(4);
    auto width = reader.ub(12);
    auto blockHeight = reader.ub(4);
    auto height = reader.ub(12);
    if (!blockWidth || !width || !blockHeight || !height || *width == 0 || *height == 0)
        return false;
    const uint32_t columns = (*width + (*blockWidth + 1) * 16 - 1) / ((*blockWidth + 1) * 16);
    const uint32_t rows = (*height + (*blockHeight + 1) * 16 - 1) / ((*blockHeight + 1) * 16);
    for (uint32_t block = 0; block < columns * rows; ++block) {
        auto size = reader.ub(16);
        if (!size || *size == 0 || !reader.skip(*size))
            return false;
    }
    return true;
}

// Sorenson H.263's picture header: PictureStartCode UB[17], Version UB[5],
// TemporalReference UB[8], PictureSize UB[3] (with a custom size in 8 or 16
// bits a side), then PictureType UB[2], 0 for an intra frame.
bool h263KeyFrame(std::span<const uint8_t> packet)
{
    BitReader reader(packet);
    auto startCode = reader.ub(17);
    if (!startCode || *startCode != 1 || !reader.ub(5) || !reader.ub(8))
        return false;
    auto size = reader.ub(3);
    if (!size)
        return false;
    if (*size == 0 && (!reader.ub(8) || !reader.ub(8)))
        return false;
    if (*size == 1 && (!reader.ub(16) || !reader.ub(16)))
        return false;
    auto type = reader.ub(2);
    return type && *type == 0;
}

} // namespace

bool isKeyFrame(VideoCodec codec, VideoPackets packets, std::span<const uint8_t> packet)
{
    switch (codec) {
    case VideoCodec::SorensonH263:
        return h263KeyFrame(packet);
    case VideoCodec::ScreenVideo:
        return screenVideoKeyFrame(packet);
    case VideoCodec::Vp6:
    case VideoCodec::Vp6Alpha: {
        // The frame header's first bit is 0 for an intra frame.
        size_t header = (packets == VideoPackets::Flv ? 1 : 0) + (codec == VideoCodec::Vp6Alpha ? 3 : 0);
        return packet.size() > header && (packet[header] & 0x80) == 0;
    }
    case VideoCodec::ScreenVideo2:
        // Its blocks may refer to an image kept from any frame before, which
        // only decoding tells; only the first frame is sure.
        return false;
    }
    return false;
}

struct VideoDecoder::Codec {
    VideoCodec codec;
    VideoPackets packets;
    VideoDeblocking deblocking;
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    PaddedRows converted;

    void convert(const AVFrame& decoded, Image& image)
    {
        converted.resize(size_t(image.width) * 4, image.height);
        uint8_t* planes[4] = { converted.data(), nullptr, nullptr, nullptr };
        int strides[4] = { converted.stride(), 0, 0, 0 };
        sws_scale(scaler, decoded.data, decoded.linesize, 0, decoded.height, planes, strides);
        converted.copyOut(reinterpret_cast<uint8_t*>(image.pixels.data()));
    }

    ~Codec()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Codec> codec) : m_codec(std::move(codec)) { }
VideoDecoder::~VideoDecoder() = default;

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::create(
    VideoCodec codec, VideoPackets packets, VideoDeblocking deblocking)
{
    if (!avcodec_find_decoder_by_name(decoderName(codec)))
        return Error { std::string("video: no decoder for ") + decoderName(codec) };
    auto state = std::make_unique<Codec>();
    state->codec = codec;
    state->packets = packets;
    state->deblocking = deblocking;
    state->frame = av_frame_alloc();
    state->packet = av_packet_alloc();
    if (!state->frame || !state->packet)
        return Error { "video: out of memory" };
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

// The decoder opens with the first packet: VP6 in FLV takes its size
// adjustment byte as the codec's extra data.
Status VideoDecoder::open(std::span<const uint8_t> firstPacket)
{
    const AVCodec* codec = avcodec_find_decoder_by_name(decoderName(m_codec->codec));
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context)
        return Error { "video: out of memory" };
    m_codec->context = context;
    context->max_pixels = maxPixels;
    context->thread_count = 1;
    if (m_codec->deblocking == VideoDeblocking::Off)
        context->skip_loop_filter = AVDISCARD_ALL;
    if (isVp6(m_codec->codec) && m_codec->packets == VideoPackets::Flv && !firstPacket.empty()) {
        context->extradata = static_cast<uint8_t*>(av_mallocz(1 + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata)
            return Error { "video: out of memory" };
        context->extradata[0] = firstPacket[0];
        context->extradata_size = 1;
    }
    if (int status = avcodec_open2(context, codec, nullptr); status < 0)
        return Error { "video: cannot open the decoder: " + ffmpegError(status) };
    return Ok {};
}

void VideoDecoder::reset()
{
    if (m_codec->context)
        avcodec_flush_buffers(m_codec->context);
}

Status VideoDecoder::decode(std::span<const uint8_t> data)
{
    if (!m_codec->context) {
        Status opened = open(data);
        if (!opened) {
            avcodec_free_context(&m_codec->context);
            return opened;
        }
    }
    if (isVp6(m_codec->codec) && m_codec->packets == VideoPackets::Flv && !data.empty())
        data = data.subspan(1);
    if (data.empty())
        return Error { "video: empty packet" };

    // libavcodec reads a little past the end of a packet: give it a padded copy.
    AVPacket* packet = m_codec->packet;
    if (av_new_packet(packet, static_cast<int>(data.size())) < 0)
        return Error { "video: out of memory" };
    std::copy(data.begin(), data.end(), packet->data);
    int status = avcodec_send_packet(m_codec->context, packet);
    av_packet_unref(packet);
    if (status < 0)
        return Error { "video: damaged packet: " + ffmpegError(status) };

    bool gotPicture = false;
    while ((status = avcodec_receive_frame(m_codec->context, m_codec->frame)) == 0) {
        AVFrame* frame = m_codec->frame;
        const auto format = static_cast<AVPixelFormat>(frame->format);
        if (frame->width <= 0 || frame->height <= 0 || int64_t(frame->width) * frame->height > maxPixels) {
            av_frame_unref(frame);
            continue;
        }
        m_codec->scaler = sws_getCachedContext(m_codec->scaler, frame->width, frame->height, format, frame->width,
            frame->height, littleEndianPixels ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB, SWS_POINT, nullptr, nullptr,
            nullptr);
        if (!m_codec->scaler) {
            av_frame_unref(frame);
            return Error { "video: cannot convert the picture" };
        }
        Image image;
        image.width = static_cast<uint32_t>(frame->width);
        image.height = static_cast<uint32_t>(frame->height);
        image.pixels.resize(size_t(image.width) * image.height);
        m_codec->convert(*frame, image);
        const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
        if (descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA)) {
            for (uint32_t& pixel : image.pixels)
                pixel = premultipliedPixel(pixel >> 24, pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
        }
        m_picture = std::move(image);
        gotPicture = true;
        av_frame_unref(frame);
    }
    if (status != AVERROR(EAGAIN) && status != AVERROR_EOF && !gotPicture)
        return Error { "video: damaged packet: " + ffmpegError(status) };
    return Ok {};
}

} // namespace swf
