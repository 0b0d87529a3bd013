// Stream sounds: one block a frame, played without gaps; the timeline
// follows the sound when drawing falls behind; seeks restart the stream.
#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace soundtest;
using swfbuilder::SoundFields;

namespace {

constexpr double fps = 12;
constexpr size_t samplesPerFrame = 3675; // 44,100 / 12
constexpr double lowHz = 600;
constexpr double highHz = 1500;

// One continuous tone over all frames: lowHz before frame `split`, highHz from it.
std::vector<int16_t> streamTone(int frames, int split)
{
    std::vector<int16_t> tone;
    double phase = 0;
    for (size_t i = 0; i < samplesPerFrame * static_cast<size_t>(frames); ++i) {
        double hz = i < samplesPerFrame * static_cast<size_t>(split) ? lowHz : highHz;
        tone.push_back(static_cast<int16_t>(std::lround(0.5 * 32767 * std::sin(phase))));
        phase += 2 * std::numbers::pi * hz / 44100;
    }
    return tone;
}

enum class Codec { Pcm, Adpcm, Mp3 };

// A stream of `frames` frames at 12 per second, 44.1 kHz mono, with a
// stop() on frame `stopAt` when given.
swfbuilder::MovieBuilder streamMovie(Codec codec, int frames, int split, int stopAt = -1)
{
    auto tone = streamTone(frames, split);
    SoundFields format { uint8_t(codec == Codec::Pcm ? 3 : codec == Codec::Adpcm ? 1 : 2), 3, true, false };
    swfbuilder::MovieBuilder movie;
    movie.frameRate(fps).frameSize(20, 20);
    movie.rawTag(swfbuilder::tag::SoundStreamHead2, swfbuilder::soundStreamHeadBody(format, samplesPerFrame));
    std::vector<std::vector<uint8_t>> mp3;
    size_t mp3Given = 0;
    if (codec == Codec::Mp3)
        mp3 = encodeMp3(tone, 44100);
    for (int frame = 0; frame < frames; ++frame) {
        std::span<const int16_t> slice(tone.data() + samplesPerFrame * static_cast<size_t>(frame), samplesPerFrame);
        std::vector<uint8_t> block;
        switch (codec) {
        case Codec::Pcm:
            block = swfbuilder::pcm16Bytes(slice);
            break;
        case Codec::Adpcm:
            block = swfbuilder::encodeAdpcm(slice, 1, 4);
            break;
        case Codec::Mp3: {
            // The MP3 frames whose samples fall within this frame's time.
            std::vector<std::vector<uint8_t>> packets;
            while (mp3Given < mp3.size() && mp3Given * 1152 < samplesPerFrame * static_cast<size_t>(frame + 1))
                packets.push_back(mp3[mp3Given++]);
            block = swfbuilder::mp3StreamBlockBody(static_cast<uint16_t>(packets.size() * 1152), 0, joined(packets));
            break;
        }
        }
        movie.rawTag(swfbuilder::tag::SoundStreamBlock, block);
        if (frame == stopAt)
            movie.doAction(swfbuilder::ActionBuilder().stop());
        movie.showFrame();
    }
    return movie;
}

class StreamCodec : public testing::TestWithParam<Codec> { };

TEST_P(StreamCodec, PlaysTheBlocksAsOneSoundInStepWithTheFrames)
{
    if (GetParam() == Codec::Mp3 && encodeMp3(std::vector<int16_t>(1152), 44100).empty())
        GTEST_SKIP() << "libavcodec has no MP3 encoder";
    swf::MoviePlayer player;
    player.setLoop(false);
    player.load(parse(streamMovie(GetParam(), 36, 18)));
    auto mix = renderSound(player, 36);
    // Frames 0-17 are the low tone, 18-35 the high one (1.5 s each); MP3's
    // encoder delay shifts a few hundredths of a second.
    EXPECT_GT(toneLevel(mix, 0.1, 1.3, lowHz), 0.4);
    EXPECT_LT(toneLevel(mix, 0.1, 1.3, highHz), 0.05);
    EXPECT_GT(toneLevel(mix, 1.6, 1.3, highHz), 0.4);
    EXPECT_LT(toneLevel(mix, 1.6, 1.3, lowHz), 0.05);
    EXPECT_EQ(player.currentFrame(), 35);
}

INSTANTIATE_TEST_SUITE_P(Codecs, StreamCodec, testing::Values(Codec::Pcm, Codec::Adpcm, Codec::Mp3),
    [](const testing::TestParamInfo<Codec>& info) {
        return std::string(info.param == Codec::Pcm ? "Pcm" : info.param == Codec::Adpcm ? "Adpcm" : "Mp3");
    });

TEST(StreamSound, SlowDrawingSkipsFramesAndNeverStretchesTheSound)
{
    swf::MoviePlayer player;
    player.setLoop(false);
    player.load(parse(streamMovie(Codec::Pcm, 36, 18)));
    player.runPendingActions();
    // Each round the output takes three frames' worth of sound while the
    // picture manages one drawing: the timeline must catch up by skipping.
    std::vector<int16_t> mix;
    std::vector<int> shown;
    for (int round = 0; round < 8; ++round) {
        std::vector<int16_t> samples(samplesPerFrame * 3 * 2);
        player.mixAudio(samples);
        mix.insert(mix.end(), samples.begin(), samples.end());
        int due = player.ticksDue();
        for (int i = 0; i < due; ++i)
            player.tick();
        shown.push_back(player.currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int> { 3, 6, 9, 12, 15, 18, 21, 24 }));
    // Two seconds of sound in real time: 1.5 s of the low tone, then the high.
    EXPECT_EQ(mix.size(), samplesPerFrame * 24 * 2);
    EXPECT_GT(toneLevel(mix, 0.05, 1.4, lowHz), 0.45);
    EXPECT_LT(toneLevel(mix, 0.05, 1.4, lowHz / 3), 0.02) << "the sound is not stretched";
    EXPECT_GT(toneLevel(mix, 1.55, 0.4, highHz), 0.45);
}

TEST(StreamSound, PictureAheadOfTheSoundWaitsForIt)
{
    swf::MoviePlayer player;
    player.load(parse(streamMovie(Codec::Pcm, 12, 6)));
    player.runPendingActions();
    EXPECT_EQ(player.ticksDue(), 0) << "no sound has been played yet";
    std::vector<int16_t> samples(samplesPerFrame * 2);
    player.mixAudio(samples);
    EXPECT_EQ(player.ticksDue(), 1);
    // Sound still queued in the output has not been heard yet.
    EXPECT_EQ(player.ticksDue(static_cast<int64_t>(samplesPerFrame)), 0);
}

TEST(StreamSound, SeekingRestartsTheStreamAtTheNewFrame)
{
    swf::MoviePlayer player;
    player.load(parse(streamMovie(Codec::Pcm, 36, 18)));
    renderSound(player, 6);
    player.gotoFrame(20);
    std::vector<int16_t> samples(samplesPerFrame * 2 * 4);
    player.mixAudio(samples);
    EXPECT_GT(toneLevel(samples, 0.01, 0.3, highHz), 0.45);
    EXPECT_LT(toneLevel(samples, 0.01, 0.3, lowHz), 0.02);
}

TEST(StreamSound, TimelineStopEndsTheStream)
{
    swf::MoviePlayer player;
    player.load(parse(streamMovie(Codec::Pcm, 36, 36, 5)));
    auto mix = renderSound(player, 18);
    EXPECT_GT(toneLevel(mix, 0.05, 0.35, lowHz), 0.45);
    EXPECT_LT(loudness(mix, 0.55, 0.9), 0.001);
}

TEST(StreamSound, ABlockOfGarbageIsSilentAndTheRestPlays)
{
    // An MP3 stream whose blocks are not MP3 at all.
    swfbuilder::MovieBuilder damaged;
    damaged.frameRate(fps);
    damaged.rawTag(swfbuilder::tag::SoundStreamHead2, swfbuilder::soundStreamHeadBody({ 2, 3, true, false }, 1152));
    for (int frame = 0; frame < 12; ++frame)
        damaged.rawTag(swfbuilder::tag::SoundStreamBlock, std::vector<uint8_t>(300, uint8_t(frame * 37))).showFrame();
    swf::MoviePlayer player;
    player.load(parse(damaged));
    auto mix = renderSound(player, 12);
    EXPECT_EQ(player.currentFrame(), 11);
    EXPECT_LT(loudness(mix, 0, 1.0), 0.5);
}

} // namespace
