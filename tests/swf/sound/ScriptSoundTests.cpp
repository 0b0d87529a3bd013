// The script's Sound object: attachSound by linkage name, start with offset
// and loops, volume and pan, position and duration, onSoundComplete.
#include "SoundTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace soundtest;
using swfbuilder::ActionBuilder;
using swfbuilder::PushValue;

namespace {

constexpr double toneHz = 1000;

// Sound 1 is a 0.25 s tone exported as "tone"; frame 0 runs `actions`.
swfbuilder::MovieBuilder scriptedMovie(const ActionBuilder& actions)
{
    auto tone = swfbuilder::sineTone(toneHz, 0.25, 44100);
    swfbuilder::MovieBuilder movie;
    movie.frameRate(12).version(8);
    movie.rawTag(swfbuilder::tag::DefineSound,
        swfbuilder::defineSoundBody(1, { 3, 3, true, false }, uint32_t(tone.size()), swfbuilder::pcm16Bytes(tone)));
    movie.rawTag(swfbuilder::tag::ExportAssets, swfbuilder::exportAssetsBody({ { 1, "tone" } }));
    movie.doAction(actions).showFrame(24);
    return movie;
}

// s = new Sound(); s.attachSound("tone");
ActionBuilder newAttachedSound()
{
    ActionBuilder a;
    a.push("s").push(0).push("Sound").newObject().setVariable();
    a.callMethod("s", "attachSound", { PushValue::string("tone") }).pop();
    return a;
}

struct Played {
    explicit Played(const ActionBuilder& actions, int ticks = 12)
    {
        swf::PlayerCallbacks callbacks;
        callbacks.trace = [this](const QString& line) { traces.push_back(line.toStdString()); };
        player.setCallbacks(callbacks);
        player.load(parse(scriptedMovie(actions)));
        mix = renderSound(player, ticks);
    }
    swf::MoviePlayer player;
    std::vector<int16_t> mix;
    std::vector<std::string> traces;
};

TEST(ScriptSound, StartPlaysTheAttachedSoundWithItsLoops)
{
    ActionBuilder a = newAttachedSound();
    a.callMethod("s", "start", { PushValue::number(0), PushValue::number(2) }).pop();
    Played played(a);
    EXPECT_GT(toneLevel(played.mix, 0.02, 0.45, toneHz), 0.45);
    EXPECT_LT(loudness(played.mix, 0.52, 0.4), 0.001);
}

TEST(ScriptSound, OffsetStartsIntoTheSound)
{
    ActionBuilder a = newAttachedSound();
    a.callMethod("s", "start", { PushValue::number(0.2) }).pop();
    Played played(a);
    EXPECT_GT(toneLevel(played.mix, 0.0, 0.04, toneHz), 0.4);
    EXPECT_LT(loudness(played.mix, 0.07, 0.4), 0.001) << "only the last 0.05 s play";
}

TEST(ScriptSound, VolumeAndPanShapeTheSides)
{
    ActionBuilder a = newAttachedSound();
    a.callMethod("s", "setVolume", { PushValue::number(50) }).pop();
    a.callMethod("s", "setPan", { PushValue::number(100) }).pop();
    a.callMethod("s", "start", {}).pop();
    a.callMethod("s", "getVolume", {}).trace();
    a.callMethod("s", "getPan", {}).trace();
    a.push("t").callMethod("s", "getTransform", {}).setVariable();
    a.push("t").getVariable().push("ll").getMember().trace();
    a.push("s").getVariable().push("duration").getMember().trace();
    Played played(a);
    EXPECT_EQ(played.traces, (std::vector<std::string> { "50", "100", "0", "250" }));
    EXPECT_LT(toneLevel(played.mix, 0.02, 0.2, toneHz, 0), 0.01) << "panned right: the left is silent";
    EXPECT_NEAR(toneLevel(played.mix, 0.02, 0.2, toneHz, 1), 0.25, 0.02) << "at half volume";
}

TEST(ScriptSound, OnSoundCompleteFollowsTheEnd)
{
    ActionBuilder a = newAttachedSound();
    a.push("s").getVariable().push("onSoundComplete");
    a.defineFunction("", {}, ActionBuilder().push("done").trace().push("this").getVariable().push("position").getMember().trace());
    a.setMember();
    a.callMethod("s", "start", {}).pop();
    Played played(a);
    EXPECT_EQ(played.traces, (std::vector<std::string> { "done", "250" }));
}

TEST(ScriptSound, StopEndsTheSoundWithoutCompleting)
{
    ActionBuilder a = newAttachedSound();
    a.push("s").getVariable().push("onSoundComplete");
    a.defineFunction("", {}, ActionBuilder().push("done").trace());
    a.setMember();
    a.callMethod("s", "start", {}).pop();
    a.callMethod("s", "stop", {}).pop();
    Played played(a);
    EXPECT_TRUE(played.traces.empty());
    EXPECT_LT(loudness(played.mix, 0.02, 0.4), 0.01);
}

} // namespace

namespace {

TEST(ScriptSound, LoadSoundPlaysALocalMpThreeBesideTheMovie)
{
    auto packets = swfbuilder::encodeMp3(swfbuilder::sineTone(toneHz, 0.5, 44100), 44100);
    if (packets.empty())
        GTEST_SKIP() << "libavcodec has no MP3 encoder";
    QTemporaryDir folder;
    auto write = [&](const QString& name, const std::vector<uint8_t>& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    };
    write("tone.mp3", swfbuilder::joined(packets));
    ActionBuilder a;
    a.push("s").push(0).push("Sound").newObject().setVariable();
    a.callMethod("s", "loadSound", { PushValue::string("tone.mp3"), PushValue::boolean(true) }).pop();
    a.callMethod("s", "loadSound", { PushValue::string("missing.mp3"), PushValue::boolean(true) }).pop();
    write("movie.swf", scriptedMovie(a).build());

    swf::MoviePlayer player;
    ASSERT_TRUE(player.load(folder.filePath("movie.swf")).ok());
    auto mix = renderSound(player, 12);
    EXPECT_GT(toneLevel(mix, 0.05, 0.4, toneHz), 0.4);
    EXPECT_LT(loudness(mix, 0.6, 0.3), 0.001);
}

} // namespace
