// DefineVideoStream and VideoFrame as read, and the streams the reader
// refuses.
#include "swf/format/MovieReader.h"
#include "swf/format/VideoDefinition.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <gtest/gtest.h>

namespace {

// A failed read is recorded as a test failure through EXPECT_TRUE.
swf::Movie readBuilt(const swfbuilder::MovieBuilder& builder)
{
    auto movie = swf::readMovie(builder.build());
    EXPECT_TRUE(movie.ok());
    return std::move(*movie);
}

TEST(VideoTags, DefineVideoStreamFieldsAndFrames)
{
    swfbuilder::MovieBuilder builder;
    // The fields in order are id 7, frame count 3, 320 x 240, deblocking 1, smoothing on and
    // CodecID 4; the assertions expect deblocking 1 to read as Off and CodecID 4 as Vp6.
    builder.rawTag(swfbuilder::tag::DefineVideoStream, swfbuilder::defineVideoStreamBody({ 7, 3, 320, 240, 1, true, 4 }));
    const std::vector<uint8_t> first { 1, 2, 3 }, second { 4, 5 }, again { 9 };
    builder.rawTag(swfbuilder::tag::VideoFrame, swfbuilder::videoFrameBody(7, 0, first));
    builder.rawTag(swfbuilder::tag::VideoFrame, swfbuilder::videoFrameBody(7, 2, second));
    // The frame number 0 repeats here, and the first data is expected to stay, so the stream holds
    // only frames 0 and 2.
    builder.rawTag(swfbuilder::tag::VideoFrame, swfbuilder::videoFrameBody(7, 0, again));
    swf::Movie movie = readBuilt(builder);

    auto video = swf::characterOf<swf::VideoDefinition>(movie, 7);
    ASSERT_NE(video, nullptr);
    // frameCount is the tag's declared count, not the number of VideoFrame tags read.
    EXPECT_EQ(video->frameCount, 3);
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 240);
    EXPECT_EQ(video->deblocking, swf::VideoDeblocking::Off);
    EXPECT_TRUE(video->smoothing);
    EXPECT_EQ(video->codec, swf::VideoCodec::Vp6);
    ASSERT_EQ(video->frames->size(), 2u);
    EXPECT_EQ(video->frames->at(0), first) << "the first data of a frame number stays";
    EXPECT_EQ(video->frames->at(2), second);
    EXPECT_TRUE(movie.tagErrors.empty());
}

// what names the test case, stream holds the fields written, and error is the expected text after
// "DefineVideoStream: ".
struct BadStream {
    const char* what;
    swfbuilder::VideoStream stream;
    const char* error;
};

class VideoTagsRefused : public testing::TestWithParam<BadStream> { };

TEST_P(VideoTagsRefused, StreamIsDroppedAndItsFramesWithIt)
{
    const BadStream& bad = GetParam();
    swfbuilder::MovieBuilder builder;
    builder.rawTag(swfbuilder::tag::DefineVideoStream, swfbuilder::defineVideoStreamBody(bad.stream));
    const std::vector<uint8_t> packet { 0, 0, 0x84, 0 };
    // Every case uses stream id 5, so this frame must be reported as belonging to no stream once
    // the definition is refused.
    builder.rawTag(swfbuilder::tag::VideoFrame, swfbuilder::videoFrameBody(bad.stream.id, 0, packet));
    // The placement and shown frame check that the reader carries on past both errors.
    builder.place(bad.stream.id, 1).showFrame();
    swf::Movie movie = readBuilt(builder);
    EXPECT_EQ(swf::characterOf<swf::VideoDefinition>(movie, bad.stream.id), nullptr);
    ASSERT_EQ(movie.tagErrors.size(), 2u);
    EXPECT_EQ(movie.tagErrors[0], std::string("DefineVideoStream: ") + bad.error);
    EXPECT_EQ(movie.tagErrors[1], "VideoFrame: no video stream 5");
    EXPECT_EQ(movie.timeline.frames.size(), 1u) << "the movie reads on";
}

INSTANTIATE_TEST_SUITE_P(Streams, VideoTagsRefused,
    testing::Values(BadStream { "codec_beyond_table", { 5, 1, 32, 32, 0, false, 9 }, "CodecID 9 is not a video codec" },
        BadStream { "codec_zero", { 5, 1, 32, 32, 0, false, 0 }, "CodecID 0 is not a video codec" },
        BadStream { "zero_size", { 5, 1, 0, 0, 0, false, 2 }, "a stream of 0 x 0 pixels" },
        BadStream { "huge", { 5, 1, 65535, 65535, 0, false, 2 }, "a stream of 65535 x 65535 pixels" }),
    [](const testing::TestParamInfo<BadStream>& info) { return std::string(info.param.what); });

TEST(VideoTags, TruncatedTagsAreErrors)
{
    swfbuilder::MovieBuilder builder;
    // Little-endian bytes for id 1, frame count 2 and width 64, with nothing left for the height.
    builder.rawTag(swfbuilder::tag::DefineVideoStream, { 1, 0, 2, 0, 64, 0 });
    // The stream id 1 is followed by just one of the two FrameNum bytes.
    builder.rawTag(swfbuilder::tag::VideoFrame, { 1, 0, 0 });
    swf::Movie movie = readBuilt(builder);
    ASSERT_EQ(movie.tagErrors.size(), 2u);
    // rfind with a position of 0 returning 0 checks that the message starts with the prefix.
    EXPECT_EQ(movie.tagErrors[0].rfind("DefineVideoStream: Height", 0), 0u) << movie.tagErrors[0];
    EXPECT_EQ(movie.tagErrors[1].rfind("VideoFrame: FrameNum", 0), 0u) << movie.tagErrors[1];
}

} // namespace
