// vantor-render --video: the recording opens with libavformat with the
// movie's length, one picture per tick and a sound track; a failed
// recording leaves no file.
#include "swf/video/VideoFileWriter.h"
#include "tools/swfbuilder/SwfBuilder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A movie of `frames` frames at 12 fps: a square moving right; with
// stopAt, frame stopAt stops the timeline; with a tone, its first frame
// starts half a second of a 1 kHz sine.
std::string writeMovie(const QTemporaryDir& folder, int frames, std::optional<int> stopAt = std::nullopt,
    bool tone = false)
{
    swfbuilder::MovieBuilder builder;
    builder.frameSize(160, 120).frameRate(12);
    if (tone) {
        auto samples = swfbuilder::sineTone(1000, 0.5, 44100);
        builder.rawTag(swfbuilder::tag::DefineSound, swfbuilder::defineSoundBody(1, { 3, 3, true, false },
            uint32_t(samples.size()), swfbuilder::pcm16Bytes(samples)));
        builder.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1));
    }
    builder.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 20, 20, { 200, 30, 30, 255 }));
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == 0)
            builder.place(1, 1, swfbuilder::Placement::at(0, 50));
        else
            builder.move(1, swfbuilder::Placement::at(frame * 5, 50));
        if (stopAt == frame)
            builder.doAction(swfbuilder::ActionBuilder().stop());
        builder.showFrame();
    }
    const std::string path = folder.filePath("movie.swf").toStdString();
    EXPECT_TRUE(builder.save(path));
    return path;
}

struct Recorded {
    int exitCode = -1;
    QString errors;
};

Recorded runRecorder(const QStringList& arguments)
{
    QProcess process;
    process.start(VANTOR_RENDER_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
}

struct Opened {
    bool ok = false;
    double seconds = 0;
    int64_t videoFrames = 0;
    int width = 0, height = 0;
    bool hasSound = false;
    float soundPeak = 0; // of the decoded sound track, 0..1
    std::string videoCodec;
};

// The loudest sample of a decoded frame of float samples (the AAC and Opus
// decoders give those); other layouts count as silent.
float peakOf(const AVFrame& frame)
{
    const bool planar = frame.format == AV_SAMPLE_FMT_FLTP;
    if (!planar && frame.format != AV_SAMPLE_FMT_FLT)
        return 0;
    const int channels = frame.ch_layout.nb_channels;
    const int planes = planar ? channels : 1;
    const int count = planar ? frame.nb_samples : frame.nb_samples * channels;
    float peak = 0;
    for (int plane = 0; plane < planes; ++plane) {
        const auto* samples = reinterpret_cast<const float*>(frame.extended_data[plane]);
        for (int i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// Counts the video packets: every picture is a packet, the container's
// frame counts are not always filled in.
Opened openRecording(const std::string& path)
{
    Opened opened;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return opened;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        opened.ok = true;
        int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        opened.hasSound = audio >= 0;
        AVCodecContext* decoder = nullptr;
        if (audio >= 0) {
            const AVCodec* codec = avcodec_find_decoder(format->streams[audio]->codecpar->codec_id);
            decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
            if (decoder
                && (avcodec_parameters_to_context(decoder, format->streams[audio]->codecpar) < 0
                    || avcodec_open2(decoder, codec, nullptr) < 0))
                avcodec_free_context(&decoder);
        }
        AVFrame* frame = av_frame_alloc();
        if (video >= 0) {
            AVCodecParameters* parameters = format->streams[video]->codecpar;
            opened.width = parameters->width;
            opened.height = parameters->height;
            opened.videoCodec = avcodec_get_name(parameters->codec_id);
        }
        opened.seconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == video)
                ++opened.videoFrames;
            if (decoder && packet->stream_index == audio && avcodec_send_packet(decoder, packet) >= 0) {
                while (avcodec_receive_frame(decoder, frame) >= 0)
                    opened.soundPeak = std::max(opened.soundPeak, peakOf(*frame));
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
    }
    avformat_close_input(&format);
    return opened;
}

struct ContainerCase {
    const char* name;
    const char* videoCodec;
};

class Recording : public testing::TestWithParam<ContainerCase> { };

TEST_P(Recording, WholeMovieHasItsLengthFramesAndSound)
{
    QTemporaryDir folder;
    const std::string movie = writeMovie(folder, 24, std::nullopt, true);
    const QString out = folder.filePath(QString("movie.") + GetParam().name);
    Recorded run = runRecorder({ QString::fromStdString(movie), "--video", out });
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << "no progress line off a terminal: " << run.errors.toStdString();

    Opened opened = openRecording(out.toStdString());
    ASSERT_TRUE(opened.ok);
    EXPECT_EQ(opened.videoFrames, 24);
    EXPECT_NEAR(opened.seconds, 2.0, 0.15);
    EXPECT_TRUE(opened.hasSound);
    EXPECT_GT(opened.soundPeak, 0.2f) << "the movie's tone is in the sound track";
    EXPECT_EQ(opened.videoCodec, GetParam().videoCodec);
    EXPECT_EQ(opened.width, 160);
    EXPECT_EQ(opened.height, 120);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Containers, Recording,
    testing::Values(ContainerCase { "mp4", "h264" }, ContainerCase { "webm", "vp9" }, ContainerCase { "mkv", "h264" }),
    [](const testing::TestParamInfo<ContainerCase>& info) { return std::string(info.param.name); });

TEST(Recording, EndsWhereTheMovieOrTheOptionsSay)
{
    QTemporaryDir folder;
    struct Case {
        const char* what;
        int frames;
        std::optional<int> stopAt;
        QStringList extra;
        int64_t pictures;
    };
    const Case cases[] = {
        // Frames 0-4, then a second (12 ticks) of the stop holding.
        { "a stop that holds", 24, 4, {}, 17 },
        { "max seconds", 240, std::nullopt, { "--max-seconds", "1.5" }, 18 },
        { "frames range", 24, std::nullopt, { "--frames", "5-9" }, 5 },
        { "ticks 0 to N", 24, std::nullopt, { "--frames", "7" }, 8 },
        { "a range past a stop", 24, 2, { "--frames", "0-29" }, 30 },
        { "odd size", 24, std::nullopt, { "--size", "75x51", "--max-seconds", "0.5" }, 6 },
        { "narrower than a conversion block", 24, std::nullopt, { "--size", "3x3", "--max-seconds", "0.5" }, 6 },
    };
    for (const Case& c : cases) {
        const std::string movie = writeMovie(folder, c.frames, c.stopAt);
        const QString out = folder.filePath("out.mp4");
        QFile::remove(out);
        Recorded run = runRecorder(QStringList { QString::fromStdString(movie), "--video", out } + c.extra);
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.errors.toStdString();
        Opened opened = openRecording(out.toStdString());
        EXPECT_EQ(opened.videoFrames, c.pictures) << c.what;
        EXPECT_NEAR(opened.seconds, double(c.pictures) / 12, 0.1) << c.what;
    }
}

TEST(Recording, FailureLeavesNoFile)
{
    QTemporaryDir folder;
    const std::string movie = writeMovie(folder, 4);
    const struct {
        QString out;
        const char* error;
    } cases[] = {
        { folder.filePath("missing/out.mp4"), "cannot write" },
        { folder.filePath("out.xyz"), "no known video format" },
    };
    for (const auto& c : cases) {
        Recorded run = runRecorder({ QString::fromStdString(movie), "--video", c.out });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "movie.swf" });

    Recorded notMovie = runRecorder({ folder.filePath("nothing.swf"), "--video", folder.filePath("out.mp4") });
    EXPECT_EQ(notMovie.exitCode, 2);
    EXPECT_FALSE(QFile::exists(folder.filePath("out.mp4")));
}

TEST(Recording, TickSoundLengthsAddUpToTheRecording)
{
    for (double rate : { 12.0, 24.0, 29.97, 7.0 }) {
        int64_t total = 0;
        for (int64_t tick = 0; tick < 1000; ++tick)
            total += swf::soundFramesOfTick(tick, rate);
        EXPECT_EQ(total, std::llround(1000 * 44100 / rate)) << rate;
    }
}

} // namespace
