// FLV files: read, played through NetStream into a Video on the stage, and
// their sound track decoded for the mixer.
#include "swf/control/MoviePlayer.h"
#include "swf/format/MovieReader.h"
#include "swf/video/FlvAudio.h"
#include "swf/video/FlvFile.h"
#include "swf/video/VideoFileWriter.h"
#include "tests/swf/video/VideoFixtures.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::PushValue;

const swf::Rgba red { 230, 20, 20, 255 }, green { 20, 200, 20, 255 }, blue { 20, 20, 230, 255 };

// 1.5 s at 12 fps: half a second each of red, green and blue, with sound.
videotest::Packet sampleFlv()
{
    std::vector<swf::Rgba> colours;
    for (const swf::Rgba& colour : { red, green, blue })
        colours.insert(colours.end(), 6, colour);
    std::vector<videotest::FlvTag> tags { { 18, 0, videotest::flvMetaData({ { "duration", 1.5 }, { "width", 64 } }) } };
    auto video = videotest::flvVideoTags(64, 48, colours, 12);
    auto sound = videotest::flvToneTags(1.5);
    tags.insert(tags.end(), video.begin(), video.end());
    tags.insert(tags.end(), sound.begin(), sound.end());
    return videotest::flvFile(tags, true, true);
}

TEST(FlvFile, ReadsTracksMetaDataAndKeyFrames)
{
    const videotest::Packet bytes = sampleFlv();
    auto file = swf::readFlv(bytes);
    ASSERT_TRUE(file.ok()) << file.error().message;
    EXPECT_EQ(file->video.size(), 18u);
    EXPECT_EQ(file->audio.size(), 15u);
    EXPECT_FALSE(file->truncatedBecause);
    ASSERT_TRUE(file->metaData);
    EXPECT_DOUBLE_EQ(file->durationSeconds(), 1.5);
    EXPECT_TRUE(file->video[3].keyFrame);
    EXPECT_FALSE(file->video[4].keyFrame);
    EXPECT_EQ(file->video[6].timeMs, 500u);
}

TEST(FlvFile, EveryCutReadsWhatComesBeforeIt)
{
    const videotest::Packet bytes = sampleFlv();
    size_t lastTags = 0;
    for (size_t size = 0; size < bytes.size(); size += 37) {
        std::span<const uint8_t> cut(bytes.data(), size);
        auto file = swf::readFlv(cut);
        if (size < 9) {
            EXPECT_FALSE(file.ok());
            continue;
        }
        ASSERT_TRUE(file.ok()) << size;
        const size_t tags = file->video.size() + file->audio.size();
        EXPECT_GE(tags, lastTags) << "a longer cut keeps every tag a shorter one had";
        lastTags = tags;
    }
    EXPECT_FALSE(swf::readFlv(std::vector<uint8_t> { 'F', 'L', 'V', 1, 5, 0xFF, 0, 0, 9 }).ok());
}

TEST(FlvAudio, DecodesTheTrackAt44100StereoAndSeeks)
{
    auto bytes = std::make_shared<const std::vector<uint8_t>>(sampleFlv());
    auto file = swf::readFlv(*bytes);
    ASSERT_TRUE(file.ok());
    swf::FlvAudio audio(bytes, file->audio);
    auto pull = [&audio](size_t frames) {
        std::vector<float> out(frames * 2, 0.0f);
        audio.mixInto(out);
        return out;
    };
    std::vector<float> first = pull(4410);
    EXPECT_NEAR(first[0], -0.5, 0.01);
    EXPECT_NEAR(first[100], 0.5, 0.01) << "sample 50 of the square wave, left";
    EXPECT_NEAR(first[101], 0.5, 0.01) << "right";

    audio.seek(1.0);
    size_t heard = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<float> out(2000, 0.0f);
        bool more = audio.mixInto(out);
        heard += size_t(std::count_if(out.begin(), out.end(), [](float s) { return s != 0; }));
        if (!more)
            break;
    }
    EXPECT_EQ(heard, 22050u * 2) << "half a second left after the seek";

    audio.setPaused(true);
    audio.seek(0);
    std::vector<float> paused(200, 0.0f);
    EXPECT_TRUE(audio.mixInto(paused));
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0; }));
    audio.close();
    EXPECT_FALSE(audio.mixInto(paused));
}

// name(args) on an object variable, with a variable as the argument.
void callWithVariable(ActionBuilder& a, const std::string& object, const std::string& method, const std::string& arg)
{
    a.push(arg).getVariable().push(1).push(object).getVariable().push(method).callMethod().pop();
}

// A 100 x 100 movie with an empty video stream named "vid" at (10, 10),
// frame 0 setting up a NetStream on it that plays `name`, then `frames`
// frames each tracing ns.time, and `extra` run on frame 2.
swfbuilder::MovieBuilder netStreamMovie(const std::string& name, int frames, const ActionBuilder& extra)
{
    ActionBuilder setup;
    setup.push("nc").push(0).push("NetConnection").newObject().setVariable();
    setup.callMethod("nc", "connect", { PushValue::null() }).pop();
    setup.push("ns").push("nc").getVariable().push(1).push("NetStream").newObject().setVariable();
    ActionBuilder onStatus;
    onStatus.push("info").getVariable().push("code").getMember().trace();
    setup.push("ns").getVariable().push("onStatus").defineFunction("", { "info" }, onStatus).setMember();
    ActionBuilder onMetaData;
    onMetaData.push("meta ").push("m").getVariable().push("duration").getMember().stringAdd().trace();
    setup.push("ns").getVariable().push("onMetaData").defineFunction("", { "m" }, onMetaData).setMember();
    callWithVariable(setup, "vid", "attachVideo", "ns");
    setup.callMethod("ns", "play", { PushValue::string(name) }).pop();

    swfbuilder::MovieBuilder builder;
    builder.frameSize(100, 100).frameRate(12).backgroundColor({ 255, 255, 255, 255 });
    builder.rawTag(swfbuilder::tag::DefineVideoStream, swfbuilder::defineVideoStreamBody({ 1, 0, 64, 48, 0, false, 2 }));
    swfbuilder::Placement placement = swfbuilder::Placement::at(10, 10);
    placement.name = "vid";
    builder.place(1, 1, placement).doAction(setup).showFrame();
    for (int frame = 1; frame <= frames; ++frame) {
        ActionBuilder trace;
        trace.push("t ").push("ns").getVariable().push("time").getMember().stringAdd().trace();
        builder.doAction(trace);
        if (frame == 2)
            builder.doAction(extra);
        builder.showFrame();
    }
    return builder;
}

struct PlayedStream {
    std::vector<std::string> traces;
    std::vector<QColor> pixels; // inside the video, after each tick
    std::vector<bool> heard; // whether the tick's share of the mix is not silent
};

PlayedStream play(const swfbuilder::MovieBuilder& builder, int ticks)
{
    QTemporaryDir folder;
    const videotest::Packet flv = sampleFlv();
    QFile file(folder.filePath("clip.flv"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(flv.data()), qint64(flv.size()));
    file.close();
    const QString moviePath = folder.filePath("movie.swf");
    EXPECT_TRUE(builder.save(moviePath.toStdString()));

    PlayedStream played;
    swf::MoviePlayer player;
    swf::PlayerCallbacks callbacks;
    callbacks.trace = [&played](const QString& line) { played.traces.push_back(line.toStdString()); };
    player.setCallbacks(callbacks);
    player.setLoop(false);
    EXPECT_TRUE(player.load(moviePath).ok());
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    for (int tick = 0; tick <= ticks; ++tick) {
        if (tick > 0)
            player.tick();
        else
            player.runPendingActions();
        player.render(image);
        played.pixels.push_back(image.pixelColor(40, 30));
        std::vector<int16_t> sound(size_t(swf::soundFramesOfTick(tick, player.frameRate())) * 2);
        player.mixAudio(sound);
        played.heard.push_back(std::any_of(sound.begin(), sound.end(), [](int16_t s) { return s != 0; }));
        // The stream's status events come between frames, as timers do.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return played;
}

bool near(const QColor& actual, const swf::Rgba& expected)
{
    return std::abs(actual.red() - expected.r) < 16 && std::abs(actual.green() - expected.g) < 16
        && std::abs(actual.blue() - expected.b) < 16;
}

std::vector<std::string> statusLines(const std::vector<std::string>& traces)
{
    std::vector<std::string> lines;
    for (const std::string& line : traces) {
        if (line.rfind("t ", 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

TEST(NetStream, PlaysALocalFlvIntoAVideoInStepWithTheTicks)
{
    PlayedStream played = play(netStreamMovie("clip.flv", 24, {}), 24);
    EXPECT_EQ(statusLines(played.traces),
        (std::vector<std::string> { "NetStream.Play.Start", "meta 1.5", "NetStream.Play.Stop" }));
    // ns.time follows the movie's clock from the tick play() ran on, up to the end.
    std::vector<std::string> times;
    for (const std::string& line : played.traces) {
        if (line.rfind("t ", 0) == 0)
            times.push_back(line);
    }
    ASSERT_EQ(times.size(), 24u);
    EXPECT_EQ(times[5], "t 0.5");
    EXPECT_EQ(times[23], "t 1.5");

    EXPECT_TRUE(near(played.pixels[0], red)) << played.pixels[0].name().toStdString();
    EXPECT_TRUE(near(played.pixels[3], red));
    EXPECT_TRUE(near(played.pixels[8], green)) << played.pixels[8].name().toStdString();
    EXPECT_TRUE(near(played.pixels[14], blue)) << played.pixels[14].name().toStdString();
    EXPECT_TRUE(near(played.pixels[24], blue)) << "the last picture stays";
    // The file's sound track plays through the movie's mixer while it runs.
    EXPECT_TRUE(played.heard[6] && played.heard[12]);
}

TEST(NetStream, SeekPauseCloseAndMissingFiles)
{
    struct Case {
        const char* what;
        std::string file;
        std::function<void(ActionBuilder&)> onFrame2;
        std::vector<std::string> statuses;
        std::string lastTime; // ns.time on the last of 6 frames
    };
    const Case cases[] = {
        { "seek lands on the key frame before", "clip.flv",
            [](ActionBuilder& a) { a.callMethod("ns", "seek", { PushValue::number(1.1) }).pop(); },
            { "NetStream.Play.Start", "meta 1.5", "NetStream.Seek.Notify" }, "t 1.33333333333333" },
        { "pause holds the time", "clip.flv", [](ActionBuilder& a) { a.callMethod("ns", "pause", {}).pop(); },
            { "NetStream.Play.Start", "meta 1.5", "NetStream.Pause.Notify" }, "t 0.166666666666667" },
        { "close ends the stream", "clip.flv", [](ActionBuilder& a) { a.callMethod("ns", "close", {}).pop(); },
            { "NetStream.Play.Start", "meta 1.5" }, "t 0" },
        { "missing file", "missing.flv", [](ActionBuilder&) {}, { "NetStream.Play.StreamNotFound" }, "t 0" },
        { "network address", "http://example.com/clip.flv", [](ActionBuilder&) {},
            { "NetStream.Play.StreamNotFound" }, "t 0" },
    };
    for (const Case& c : cases) {
        ActionBuilder extra;
        c.onFrame2(extra);
        PlayedStream played = play(netStreamMovie(c.file, 6, extra), 6);
        EXPECT_EQ(statusLines(played.traces), c.statuses) << c.what;
        ASSERT_FALSE(played.traces.empty()) << c.what;
        EXPECT_EQ(played.traces.back(), c.lastTime) << c.what;
    }
}

} // namespace
