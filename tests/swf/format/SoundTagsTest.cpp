// DefineSound, StartSound, the stream tags, DefineButtonSound and
// ExportAssets as read from the file, and the damage each must survive.
#include "ReadHelpers.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

using swfbuilder::MovieBuilder;
using swfbuilder::SoundFields;
namespace tag = swfbuilder::tag;

// One case for the parameterised test: the SoundFields written, and the codec, rate in hertz,
// sample size and channel count they must read as.
struct FormatCase {
    SoundFields fields;
    SoundCodec codec;
    uint32_t rate;
    bool is16Bit;
    bool stereo;
};

class DefineSoundFormat : public testing::TestWithParam<FormatCase> { };

TEST_P(DefineSoundFormat, ReadsCodecRateSizeAndType)
{
    const FormatCase& c = GetParam();
    const std::vector<uint8_t> data = { 1, 2, 3, 4, 5 };
    MovieBuilder builder;
    // Sound id 7 has 1234 samples and five data bytes, which must come back byte for byte.
    builder.rawTag(tag::DefineSound, swfbuilder::defineSoundBody(7, c.fields, 1234, data));
    Movie movie = readOk(builder.build());
    auto sound = characterOf<SoundDefinition>(movie, 7);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format.codec, c.codec);
    EXPECT_EQ(sound->format.rate, c.rate);
    EXPECT_EQ(sound->format.is16Bit, c.is16Bit);
    EXPECT_EQ(sound->format.stereo, c.stereo);
    EXPECT_EQ(sound->sampleCount, 1234u);
    EXPECT_EQ(sound->data, data);
}

// Rate codes 0 to 3 read as 5512, 11025, 22050 and 44100 Hz for the PCM, ADPCM and MP3 cases.
INSTANTIATE_TEST_SUITE_P(Formats, DefineSoundFormat,
    testing::Values(FormatCase { { 0, 0, false, false }, SoundCodec::PcmNative, 5512, false, false },
        FormatCase { { 3, 3, true, true }, SoundCodec::PcmLittleEndian, 44100, true, true },
        FormatCase { { 1, 1, true, false }, SoundCodec::Adpcm, 11025, true, false },
        FormatCase { { 2, 2, true, true }, SoundCodec::Mp3, 22050, true, true },
        // Nellymoser's fixed-rate codes and Speex say their own rate.
        FormatCase { { 5, 3, true, false }, SoundCodec::Nellymoser8k, 8000, true, false },
        FormatCase { { 4, 0, true, false }, SoundCodec::Nellymoser16k, 16000, true, false },
        FormatCase { { 6, 2, true, false }, SoundCodec::Nellymoser, 22050, true, false },
        FormatCase { { 11, 1, true, false }, SoundCodec::Speex, 16000, true, false }));

TEST(SoundTags, StartSoundCarriesEverySoundInfoField)
{
    swfbuilder::SoundInfoFields info;
    info.noMultiple = true;
    info.inPoint = 100;
    info.outPoint = 5000;
    info.loops = 4;
    // Each envelope point is a sample position followed by left and right levels, and the second
    // point is checked in full below.
    info.envelope = { { 0, 32768, 0 }, { 44100, 100, 200 } };
    MovieBuilder builder;
    builder.rawTag(tag::StartSound, swfbuilder::startSoundBody(3, info)).showFrame();
    Movie movie = readOk(builder.build());
    ASSERT_EQ(movie.timeline.frames[0].tags.size(), 1u);
    // Frame tags are a variant, so get_if gives null unless this one is a StartSoundTag.
    const ControlTag first = movie.timeline.frames[0].tags.at(0);
    const auto* tag = std::get_if<StartSoundTag>(&first);
    ASSERT_TRUE(tag && tag->sound);
    const StartSound* start = tag->sound.get();
    EXPECT_EQ(start->soundId, 3);
    // stop was never set, so it reads false.
    EXPECT_FALSE(start->info.stop);
    EXPECT_TRUE(start->info.noMultiple);
    EXPECT_EQ(start->info.inPoint, 100u);
    EXPECT_EQ(start->info.outPoint, 5000u);
    EXPECT_EQ(start->info.loops, 4);
    ASSERT_EQ(start->info.envelope.size(), 2u);
    EXPECT_EQ(start->info.envelope[1].position, 44100u);
    EXPECT_EQ(start->info.envelope[1].left, 100);
    EXPECT_EQ(start->info.envelope[1].right, 200);
}

TEST(SoundTags, StreamHeadAndBlocksBelongToTheirTimeline)
{
    MovieBuilder builder;
    // The stream is MP3 at rate code 2 (22050 Hz), 16-bit stereo, with 1152 samples per block and
    // a latency seek of 576.
    builder.rawTag(tag::SoundStreamHead2, swfbuilder::soundStreamHeadBody({ 2, 2, true, true }, 1152, 576));
    builder.rawTag(tag::SoundStreamBlock, { 1, 2, 3, 4, 5 }).showFrame();
    builder.rawTag(tag::SoundStreamBlock, { 6, 7, 8, 9 }).showFrame();
    Movie movie = readOk(builder.build());
    ASSERT_TRUE(movie.timeline.soundStream);
    EXPECT_EQ(movie.timeline.soundStream->stream.codec, SoundCodec::Mp3);
    EXPECT_EQ(movie.timeline.soundStream->stream.rate, 22050u);
    EXPECT_TRUE(movie.timeline.soundStream->stream.stereo);
    EXPECT_EQ(movie.timeline.soundStream->samplesPerBlock, 1152);
    EXPECT_EQ(movie.timeline.soundStream->latencySeek, 576);
    ASSERT_EQ(movie.timeline.frames.size(), 2u);
    // Each block belongs to the frame it precedes, so frame 1 holds the second block.
    const ControlTag tag = movie.timeline.frames[1].tags.at(0);
    const auto* block = std::get_if<SoundStreamBlock>(&tag);
    ASSERT_TRUE(block);
    EXPECT_EQ(*block->data, (std::vector<uint8_t> { 6, 7, 8, 9 }));
}

TEST(SoundTags, ExportsAndButtonSoundsAreKeptByNameAndButton)
{
    MovieBuilder builder;
    builder.rawTag(tag::ExportAssets, swfbuilder::exportAssetsBody({ { 5, "boom" }, { 6, "click" } }));
    // The four slots follow the order of the transitions checked below, and nullopt leaves a slot
    // without a sound.
    builder.rawTag(tag::DefineButtonSound, swfbuilder::defineButtonSoundBody(9, { std::nullopt, 5, std::nullopt, 6 }));
    Movie movie = readOk(builder.build());
    EXPECT_EQ(movie.exports, (std::map<std::string, uint16_t> { { "boom", 5 }, { "click", 6 } }));
    ASSERT_TRUE(movie.buttonSounds.contains(9));
    const auto& sounds = movie.buttonSounds.at(9).sounds;
    EXPECT_FALSE(sounds[ButtonSounds::OverUpToIdle]);
    ASSERT_TRUE(sounds[ButtonSounds::IdleToOverUp]);
    EXPECT_EQ(sounds[ButtonSounds::IdleToOverUp]->soundId, 5);
    EXPECT_FALSE(sounds[ButtonSounds::OverUpToOverDown]);
    ASSERT_TRUE(sounds[ButtonSounds::OverDownToOverUp]);
    EXPECT_EQ(sounds[ButtonSounds::OverDownToOverUp]->soundId, 6);
}

TEST(SoundTags, DamagedSoundTagsAreDroppedWithAReason)
{
    MovieBuilder builder;
    // A codec number beyond the table.
    builder.rawTag(tag::DefineSound, swfbuilder::defineSoundBody(1, { 9, 3, true, false }, 10, std::vector<uint8_t>(20)));
    // A stream block before any stream head.
    builder.rawTag(tag::SoundStreamBlock, { 1, 2, 3 });
    // A sound info whose envelope runs past the tag.
    builder.rawTag(tag::StartSound, { 2, 0, 0x08, 3, 0, 0, 0, 0 });
    builder.showFrame();
    Movie movie = readOk(builder.build());
    EXPECT_FALSE(characterOf<SoundDefinition>(movie, 1));
    EXPECT_TRUE(hasErrorWith(movie, "DefineSound: sound format 9 is not a known codec"));
    EXPECT_TRUE(hasErrorWith(movie, "SoundStreamBlock: no SoundStreamHead before it"));
    // The raw StartSound is sound 2, with flags 0x08 for an envelope and a count of 3 points,
    // followed by four bytes: room for a position but not its levels.
    EXPECT_TRUE(hasErrorWith(movie, "StartSound: envelope left level past end of tag"));
    // Neither the stream block nor the start is kept, so the frame is empty.
    EXPECT_TRUE(movie.timeline.frames[0].tags.empty());
}

} // namespace
} // namespace swf::test
