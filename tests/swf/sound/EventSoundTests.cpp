// Event sounds through the movie player's mix, as vantor-render --audio
// writes it: each codec's tone at its frequency in its time window, loops,
// envelopes, stopping, pausing.
#include "SoundTestSupport.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

using namespace soundtest;
using swfbuilder::SoundFields;
using swfbuilder::SoundInfoFields;

namespace {

constexpr double toneHz = 1000;
constexpr double startSeconds = 0.25; // frame 3 at 12 frames a second

struct CodecCase {
    const char* name;
    SoundFields format;
    uint32_t rate;
    int channels;
    // The level the tone keeps: 2- and 3-bit ADPCM and Nellymoser's low
    // rates code a pure tone well below its loudness, at its frequency.
    double minLevel = 0.3;
};

std::vector<uint8_t> encodeFor(const CodecCase& c, const std::vector<int16_t>& tone)
{
    switch (c.format.codec) {
    case 1:
        return swfbuilder::encodeAdpcm(tone, c.channels, [&] {
            std::string name = c.name;
            return name.back() - '0';
        }());
    case 2: {
        std::vector<uint8_t> data = { 0, 0 }; // SeekSamples
        auto frames = joined(encodeMp3(tone, c.rate));
        if (frames.empty())
            return {};
        data.insert(data.end(), frames.begin(), frames.end());
        return data;
    }
    case 4:
    case 5:
    case 6:
        return encodeNellymoser(tone, c.rate);
    default:
        return c.format.is16Bit ? swfbuilder::pcm16Bytes(tone) : swfbuilder::pcm8Bytes(tone);
    }
}

class CodecTone : public testing::TestWithParam<CodecCase> { };

TEST_P(CodecTone, PlaysItsToneInItsWindowAndSilenceAround)
{
    const CodecCase& c = GetParam();
    auto tone = swfbuilder::sineTone(toneHz, 0.5, c.rate, 0.5, c.channels);
    auto data = encodeFor(c, tone);
    if (data.empty())
        GTEST_SKIP() << "libavcodec has no encoder for " << c.name;
    swf::MoviePlayer player;
    player.load(parse(eventSoundMovie(c.format, static_cast<uint32_t>(tone.size() / c.channels), data, {}, 3)));
    auto mix = renderSound(player, 18);

    EXPECT_LT(loudness(mix, 0, startSeconds - 0.01), 0.001) << "before the StartSound frame";
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_GT(toneLevel(mix, startSeconds + 0.1, 0.3, toneHz, channel), c.minLevel) << c.name;
        EXPECT_LT(toneLevel(mix, startSeconds + 0.1, 0.3, toneHz * 1.5, channel), c.minLevel / 4) << c.name;
    }
    // Codecs with encoder delay may sound a few milliseconds late.
    EXPECT_LT(loudness(mix, startSeconds + 0.6, 0.5), 0.01) << "after the sound's end";
}

INSTANTIATE_TEST_SUITE_P(Codecs, CodecTone,
    testing::Values(CodecCase { "pcm16-44k", { 3, 3, true, false }, 44100, 1 },
        CodecCase { "pcm-native-22k-stereo", { 0, 2, true, true }, 22050, 2 },
        CodecCase { "pcm8-11k", { 3, 1, false, false }, 11025, 1 },
        CodecCase { "pcm16-5k", { 3, 0, true, false }, 5512, 1 },
        CodecCase { "adpcm2", { 1, 2, true, false }, 22050, 1, 0.1 },
        CodecCase { "adpcm3", { 1, 2, true, false }, 22050, 1, 0.1 },
        CodecCase { "adpcm4", { 1, 3, true, true }, 44100, 2 },
        CodecCase { "adpcm5", { 1, 1, true, false }, 11025, 1 },
        CodecCase { "mp3", { 2, 3, true, false }, 44100, 1 },
        CodecCase { "mp3-22k", { 2, 2, true, false }, 22050, 1 },
        CodecCase { "nellymoser-8k", { 5, 1, true, false }, 8000, 1, 0.05 },
        CodecCase { "nellymoser-16k", { 4, 1, true, false }, 16000, 1, 0.05 },
        CodecCase { "nellymoser-22k", { 6, 2, true, false }, 22050, 1 }),
    [](const testing::TestParamInfo<CodecCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

struct PlayedMovie {
    explicit PlayedMovie(const swfbuilder::MovieBuilder& movie, int ticks = 24)
    {
        player.load(parse(movie));
        mix = renderSound(player, ticks);
    }
    swf::MoviePlayer player;
    std::vector<int16_t> mix;
};

const SoundFields pcm44 { 3, 3, true, false };

swfbuilder::MovieBuilder toneMovie(double seconds, const SoundInfoFields& info, int startFrame = 0)
{
    auto tone = swfbuilder::sineTone(toneHz, seconds, 44100);
    return eventSoundMovie(pcm44, static_cast<uint32_t>(tone.size()), swfbuilder::pcm16Bytes(tone), info, startFrame);
}

TEST(EventSound, PlaysItsLoops)
{
    SoundInfoFields info;
    info.loops = 3;
    PlayedMovie played(toneMovie(0.1, info));
    EXPECT_GT(toneLevel(played.mix, 0.01, 0.28, toneHz), 0.4);
    EXPECT_LT(loudness(played.mix, 0.31, 0.5), 0.001);
}

TEST(EventSound, InAndOutPointsCutTheSound)
{
    SoundInfoFields info;
    info.inPoint = 4410; // 0.1 s
    info.outPoint = 8820; // 0.2 s
    info.loops = 2;
    PlayedMovie played(toneMovie(1.0, info));
    EXPECT_GT(toneLevel(played.mix, 0.01, 0.18, toneHz), 0.4);
    EXPECT_LT(loudness(played.mix, 0.21, 0.5), 0.001);
}

TEST(EventSound, EnvelopeFadesEachSideByItsPoints)
{
    SoundInfoFields info;
    info.envelope = { { 0, 32768, 32768 }, { 44100, 0, 32768 } }; // the left side fades over a second
    PlayedMovie played(toneMovie(1.0, info));
    double early = toneLevel(played.mix, 0.05, 0.1, toneHz, 0);
    double late = toneLevel(played.mix, 0.85, 0.1, toneHz, 0);
    EXPECT_NEAR(early, 0.5 * 0.9, 0.05);
    EXPECT_NEAR(late, 0.5 * 0.1, 0.03);
    EXPECT_NEAR(toneLevel(played.mix, 0.85, 0.1, toneHz, 1), 0.5, 0.03) << "the right side keeps its level";
}

TEST(EventSound, StopSoundsSilencesEverything)
{
    auto tone = swfbuilder::sineTone(toneHz, 2.0, 44100);
    swfbuilder::MovieBuilder builder;
    builder.frameRate(12).rawTag(swfbuilder::tag::DefineSound,
        swfbuilder::defineSoundBody(1, pcm44, 88200, swfbuilder::pcm16Bytes(tone)));
    builder.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1)).showFrame(6);
    builder.doAction(swfbuilder::ActionBuilder().stopSounds()).showFrame(18);
    PlayedMovie stopped(builder);
    EXPECT_GT(toneLevel(stopped.mix, 0.05, 0.4, toneHz), 0.4);
    EXPECT_LT(loudness(stopped.mix, 0.52, 1.0), 0.001) << "a short fade, then silence";
}

TEST(EventSound, SyncStopAndNoMultiple)
{
    auto tone = swfbuilder::sineTone(toneHz, 2.0, 44100);
    swfbuilder::MovieBuilder builder;
    builder.frameRate(12).rawTag(swfbuilder::tag::DefineSound, swfbuilder::defineSoundBody(1, pcm44, 88200, swfbuilder::pcm16Bytes(tone)));
    SoundInfoFields once;
    once.noMultiple = true;
    builder.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1, once)).showFrame(3);
    // Started again while it plays: no second voice doubles the level.
    builder.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1, once)).showFrame(3);
    SoundInfoFields stop;
    stop.stop = true;
    builder.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1, stop)).showFrame(18);
    PlayedMovie played(builder);
    EXPECT_NEAR(toneLevel(played.mix, 0.3, 0.15, toneHz), 0.5, 0.03);
    EXPECT_LT(loudness(played.mix, 0.52, 1.0), 0.001);
}

TEST(EventSound, HostPauseHoldsTheSoundAndRewindStopsIt)
{
    swf::MoviePlayer player;
    player.load(parse(toneMovie(2.0, {})));
    auto before = renderSound(player, 3);
    EXPECT_GT(toneLevel(before, 0.05, 0.15, toneHz), 0.4);

    player.setPlaying(false);
    std::vector<int16_t> paused(8820);
    player.mixAudio(paused);
    EXPECT_EQ(loudness(paused, 0, 0.1), 0);
    player.setPlaying(true);
    std::vector<int16_t> resumed(8820);
    player.mixAudio(resumed);
    EXPECT_GT(toneLevel(resumed, 0.01, 0.08, toneHz), 0.4) << "the sound goes on after the pause";

    player.rewind();
    player.setPlaying(true);
    std::vector<int16_t> rewound(8820);
    player.mixAudio(rewound);
    EXPECT_GT(toneLevel(rewound, 0.01, 0.08, toneHz), 0.4) << "frame 0 starts its sound again";
    player.gotoFrame(10);
    std::vector<int16_t> sought(8820);
    player.mixAudio(sought);
    EXPECT_LT(loudness(sought, 0.01, 0.08), 0.001) << "a seek stops what played";
}

} // namespace

namespace {

TEST(EventSound, ButtonTransitionPlaysItsDefinedSound)
{
    // The mouse moving onto a real button plays the sound DefineButtonSound
    // gives its idle-to-over transition; moving beside it plays nothing.
    auto tone = swfbuilder::sineTone(toneHz, 0.3, 44100);
    swfbuilder::MovieBuilder builder;
    builder.frameRate(12).frameSize(100, 100).rawTag(swfbuilder::tag::DefineSound,
        swfbuilder::defineSoundBody(4, pcm44, uint32_t(tone.size()), swfbuilder::pcm16Bytes(tone)));
    builder.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 40, 40, swf::Rgba { 0, 0, 0, 255 }));
    namespace state = swfbuilder::buttonState;
    swfbuilder::ButtonBuilder button;
    button.record(state::Up | state::Over | state::Down | state::Hit, 1, 1);
    builder.defineButton(9, button);
    builder.rawTag(swfbuilder::tag::DefineButtonSound, swfbuilder::defineButtonSoundBody(9, { std::nullopt, 4 }));
    builder.place(9, 1).showFrame(12);
    swf::MoviePlayer player;
    player.load(parse(builder));
    player.input(swf::MouseMoved { 80, 80 });
    player.tick();
    std::vector<int16_t> quiet(4410 * 2);
    player.mixAudio(quiet);
    EXPECT_EQ(loudness(quiet, 0, 0.1), 0) << "beside the button";
    player.input(swf::MouseMoved { 20, 20 });
    player.tick();
    std::vector<int16_t> sounded(4410 * 2);
    player.mixAudio(sounded);
    EXPECT_GT(toneLevel(sounded, 0.01, 0.08, toneHz), 0.4) << "onto the button";
}

TEST(EventSound, EachButtonTransitionPlaysItsSoundAsItsInfoSays)
{
    // Sounds 4 to 7 are a second of a tone of their own pitch each (whole
    // cycles in every 50 ms, so that loops join smoothly), given to the four
    // changes of look in the tag's order: over to idle, idle to over, over
    // to down, down to over. Each info lets only part of its second sound.
    const double pitches[] = { 600, 900, 1300, 1700 };
    std::vector<SoundInfoFields> infos(4);
    infos[0].outPoint = 4410; // 0.1 s
    infos[1].outPoint = 2205; // 50 ms three times
    infos[1].loops = 3;
    infos[2].inPoint = 22050; // from 0.5 s to 0.6 s
    infos[2].outPoint = 26460;
    infos[3].outPoint = 8820; // 0.2 s, the left side at half
    infos[3].envelope = { { 0, 16384, 32768 } };
    swfbuilder::MovieBuilder builder;
    builder.frameRate(12).frameSize(100, 100);
    for (uint16_t i = 0; i < 4; ++i) {
        auto tone = swfbuilder::sineTone(pitches[i], 1.0, 44100);
        builder.rawTag(swfbuilder::tag::DefineSound,
            swfbuilder::defineSoundBody(uint16_t(4 + i), pcm44, uint32_t(tone.size()), swfbuilder::pcm16Bytes(tone)));
    }
    builder.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 40, 40, swf::Rgba { 0, 0, 0, 255 }));
    namespace state = swfbuilder::buttonState;
    swfbuilder::ButtonBuilder button;
    button.record(state::Up | state::Over | state::Down | state::Hit, 1, 1);
    builder.defineButton(9, button);
    builder.rawTag(swfbuilder::tag::DefineButtonSound, swfbuilder::defineButtonSoundBody(9, { 4, 5, 6, 7 }, infos));
    builder.place(9, 1).showFrame(12);
    swf::MoviePlayer player;
    player.load(parse(builder));
    player.input(swf::MouseMoved { 80, 80 });
    player.runPendingActions();

    struct Step {
        const char* what;
        swf::InputEvent event;
        size_t sound; // index into the pitches
        double seconds; // how long it is heard
        double leftLevel, rightLevel;
    };
    const Step steps[] = {
        { "idle to over", swf::MouseMoved { 20, 20 }, 1, 0.15, 0.5, 0.5 },
        { "over to down", swf::MousePressed {}, 2, 0.1, 0.5, 0.5 },
        { "down to over", swf::MouseReleased {}, 3, 0.2, 0.25, 0.5 },
        { "over to idle", swf::MouseMoved { 80, 80 }, 0, 0.1, 0.5, 0.5 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        player.input(step.event);
        player.runPendingActions();
        std::vector<int16_t> mix(size_t(0.4 * 44100) * 2);
        player.mixAudio(mix);
        const double heard = step.seconds - 0.03;
        EXPECT_NEAR(toneLevel(mix, 0.01, heard, pitches[step.sound], 0), step.leftLevel, 0.04);
        EXPECT_NEAR(toneLevel(mix, 0.01, heard, pitches[step.sound], 1), step.rightLevel, 0.04);
        for (size_t other = 0; other < 4; ++other) {
            if (other != step.sound) {
                EXPECT_LT(toneLevel(mix, 0.01, heard, pitches[other]), 0.05) << pitches[other] << " Hz";
            }
        }
        EXPECT_LT(loudness(mix, step.seconds + 0.01, 0.1), 0.001) << "past its out point and loops";
    }
}

} // namespace
