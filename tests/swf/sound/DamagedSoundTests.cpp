// Sounds whose data is damaged play what can be played, or nothing, with
// bounded memory; the movie goes on.
#include "SoundTestSupport.h"

#include "swf/sound/DecodedSound.h"

#include <gtest/gtest.h>

using namespace soundtest;
using swfbuilder::SoundFields;

namespace {

constexpr double toneHz = 1000;

TEST(DamagedSound, SampleCountDisagreeingWithTheDataPlaysWhatTheDataHolds)
{
    auto tone = swfbuilder::sineTone(toneHz, 0.2, 44100);
    auto data = swfbuilder::pcm16Bytes(tone);
    // Declared far longer than the data: the data's 0.2 s play.
    auto longer = swf::decodeSound({ swf::SoundCodec::PcmLittleEndian, 44100, true, false }, data, 4'000'000'000u);
    ASSERT_TRUE(longer.ok());
    EXPECT_EQ(longer->frames(), tone.size());
    // Declared shorter: cut there.
    auto shorter = swf::decodeSound({ swf::SoundCodec::PcmLittleEndian, 44100, true, false }, data, 1000);
    ASSERT_TRUE(shorter.ok());
    EXPECT_EQ(shorter->frames(), 1000u);
    // An odd byte at the end of 16-bit stereo data is no sample.
    data.push_back(7);
    auto odd = swf::decodeSound({ swf::SoundCodec::PcmLittleEndian, 44100, true, true }, data, 0);
    ASSERT_TRUE(odd.ok());
    EXPECT_EQ(odd->samples.size() % 2, 0u);
}

TEST(DamagedSound, MpThreeCutInsideAFramePlaysTheWholeFramesBefore)
{
    auto tone = swfbuilder::sineTone(toneHz, 0.5, 44100);
    auto packets = encodeMp3(tone, 44100);
    if (packets.empty())
        GTEST_SKIP() << "libavcodec has no MP3 encoder";
    std::vector<uint8_t> data = { 0, 0 };
    auto frames = joined(packets);
    // All but the last frame, then half of it.
    size_t whole = frames.size() - packets.back().size();
    data.insert(data.end(), frames.begin(), frames.begin() + static_cast<ptrdiff_t>(whole + packets.back().size() / 2));
    auto decoded = swf::decodeSound({ swf::SoundCodec::Mp3, 44100, true, false }, data, 0);
    ASSERT_TRUE(decoded.ok());
    EXPECT_GT(decoded->frames(), 1152u * (packets.size() - 3));
    EXPECT_LE(decoded->frames(), 1152u * packets.size());

    swf::MoviePlayer player;
    player.load(parse(eventSoundMovie({ 2, 3, true, false }, 0, data)));
    auto mix = renderSound(player, 12);
    EXPECT_GT(toneLevel(mix, 0.1, 0.3, toneHz), 0.3);
}

TEST(DamagedSound, GarbageOfEveryCodecDecodesToLittleOrNothing)
{
    std::vector<uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7919 % 251);
    for (auto codec : { swf::SoundCodec::Adpcm, swf::SoundCodec::Mp3, swf::SoundCodec::Nellymoser,
             swf::SoundCodec::Nellymoser8k, swf::SoundCodec::Speex }) {
        for (size_t length : { size_t(0), size_t(1), size_t(3), garbage.size() }) {
            auto decoded = swf::decodeSound({ codec, 22050, true, true }, std::span(garbage).first(length), 0);
            // ADPCM gives at most eight samples a byte; the others at most a
            // codec frame (Speex: 320 samples, either side) for any start.
            if (decoded.ok()) {
                EXPECT_LE(decoded->samples.size(), length * 8 + 1024) << int(codec) << " " << length;
            }
        }
    }
}

TEST(DamagedSound, AnUndecodableSoundIsSilentAndTheMovieGoesOn)
{
    swf::MoviePlayer player;
    player.load(parse(eventSoundMovie({ 2, 3, true, false }, 1000, { 0 })));
    auto mix = renderSound(player, 12);
    EXPECT_EQ(loudness(mix, 0, 1.0), 0);
    EXPECT_EQ(player.currentFrame(), 11);
}

} // namespace
