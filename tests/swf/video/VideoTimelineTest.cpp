// A video stream on the timeline shows the frame its placement's ratio asks
// for, forward, backward and after jumps.
#include "swf/control/MoviePlayer.h"
#include "swf/format/MovieReader.h"
#include "tests/swf/video/VideoFixtures.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const std::vector<swf::Rgba> colours = {
    { 230, 20, 20, 255 }, { 20, 200, 20, 255 }, { 20, 20, 230, 255 }, { 240, 240, 240, 255 }, { 20, 20, 20, 255 },
    { 230, 230, 20, 255 },
};

// A 100 x 100 movie whose stream 1 (64 x 48 pixels, placed at 10, 10 and
// scaled 1.5 times) shows its frame n on timeline frame n.
std::shared_ptr<const swf::Movie> videoMovie(uint8_t codecId, const std::vector<videotest::Packet>& packets)
{
    swfbuilder::MovieBuilder builder;
    builder.frameSize(100, 100).backgroundColor({ 255, 255, 255, 255 });
    builder.rawTag(swfbuilder::tag::DefineVideoStream,
        swfbuilder::defineVideoStreamBody({ 1, uint16_t(packets.size()), 64, 48, 0, false, codecId }));
    for (size_t n = 0; n < packets.size(); ++n) {
        builder.rawTag(swfbuilder::tag::VideoFrame, swfbuilder::videoFrameBody(1, uint16_t(n), packets[n]));
        swfbuilder::Placement placement;
        placement.ratio = uint16_t(n);
        if (n == 0) {
            placement.matrix = swf::Matrix { 1.5, 0, 0, 1.5, 200, 200 };
            builder.place(1, 1, placement);
        } else {
            builder.move(1, placement);
        }
        builder.showFrame();
    }
    auto movie = swf::readMovie(builder.build());
    EXPECT_TRUE(movie.ok());
    EXPECT_TRUE(movie->tagErrors.empty()) << movie->tagErrors.front();
    return std::make_shared<const swf::Movie>(std::move(*movie));
}

QColor pixelAt(swf::MoviePlayer& player, int x, int y)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    player.render(image);
    return image.pixelColor(x, y);
}

void expectNear(const QColor& actual, const swf::Rgba& expected, const std::string& where)
{
    EXPECT_NEAR(actual.red(), expected.r, 12) << where;
    EXPECT_NEAR(actual.green(), expected.g, 12) << where;
    EXPECT_NEAR(actual.blue(), expected.b, 12) << where;
}

struct CodecCase {
    const char* encoder;
    uint8_t codecId;
};

class VideoTimeline : public testing::TestWithParam<CodecCase> { };

TEST_P(VideoTimeline, ShowsTheFrameOfTheRatio)
{
    const CodecCase& codec = GetParam();
    auto packets = videotest::encodeFlatPictures(codec.encoder, 64, 48, colours, 3);
    ASSERT_EQ(packets.size(), colours.size());
    swf::MoviePlayer player;
    player.load(videoMovie(codec.codecId, packets));
    player.setPlaying(false);

    // Inside the video (10..106 px scaled, clipped by the stage at 100) and outside it.
    expectNear(pixelAt(player, 50, 40), colours[0], "frame 0");
    EXPECT_EQ(pixelAt(player, 5, 5), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(player, 50, 90), QColor(255, 255, 255)) << "below 10 + 48 * 1.5 = 82";

    // Forward one frame at a time, then jumps back and forth across key
    // frames (every third) and into the middle of a group.
    for (int frame : { 1, 2, 3, 4, 5, 1, 4, 0, 5, 2 }) {
        player.gotoFrame(frame);
        expectNear(pixelAt(player, 50, 40), colours[size_t(frame)], "frame " + std::to_string(frame));
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoTimeline,
    testing::Values(CodecCase { "flv", 2 }, CodecCase { "flashsv", 3 }),
    [](const testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.encoder); });

TEST(VideoTimeline, FrameMissingFromTheStreamKeepsTheOneBefore)
{
    auto packets = videotest::encodeFlatPictures("flv", 64, 48, colours, 1);
    swfbuilder::MovieBuilder builder;
    builder.frameSize(100, 100);
    builder.rawTag(swfbuilder::tag::DefineVideoStream, swfbuilder::defineVideoStreamBody({ 1, 3, 64, 48, 0, false, 2 }));
    builder.rawTag(swfbuilder::tag::VideoFrame, swfbuilder::videoFrameBody(1, 0, packets[0]));
    builder.place(1, 1, {}).showFrame();
    swfbuilder::Placement second;
    second.ratio = 1; // no VideoFrame 1 in the stream
    builder.move(1, second).showFrame();
    auto movie = swf::readMovie(builder.build());
    ASSERT_TRUE(movie.ok());
    swf::MoviePlayer player;
    player.load(std::make_shared<const swf::Movie>(std::move(*movie)));
    player.setPlaying(false);
    player.gotoFrame(1);
    expectNear(pixelAt(player, 30, 30), colours[0], "frame 1 shows frame 0");
}

} // namespace
