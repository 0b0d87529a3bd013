// Decoded pictures fill every pixel whatever their size: the colour
// conversion works in blocks of 8 pixels, and pictures narrower than a block
// or not a whole number of blocks wide were written past their end or left
// with their last columns empty.
#include "swf/video/VideoDecoder.h"
#include "tests/swf/video/VideoFixtures.h"

#include <gtest/gtest.h>

namespace {

struct PictureSize {
    int width;
    int height;
};

class VideoDecoderSizes : public testing::TestWithParam<PictureSize> { };

TEST_P(VideoDecoderSizes, EveryPixelHasThePictureColour)
{
    const auto [width, height] = GetParam();
    const swf::Rgba colour { 200, 60, 40, 255 };
    auto packets = videotest::encodeFlatPictures("flv", width, height, { colour, colour }, 1);
    ASSERT_EQ(packets.size(), 2u);
    auto decoder = swf::VideoDecoder::create(swf::VideoCodec::SorensonH263, swf::VideoPackets::Swf);
    ASSERT_TRUE(decoder.ok());
    for (const auto& packet : packets) {
        ASSERT_TRUE((*decoder)->decode(packet).ok());
        const swf::Image& picture = (*decoder)->picture();
        ASSERT_EQ(picture.width, uint32_t(width));
        ASSERT_EQ(picture.height, uint32_t(height));
        for (uint32_t y = 0; y < picture.height; ++y) {
            for (uint32_t x = 0; x < picture.width; ++x) {
                const uint32_t pixel = picture.pixels[y * picture.width + x];
                ASSERT_EQ(pixel >> 24, 255u) << x << ", " << y;
                ASSERT_NEAR(int(pixel >> 16 & 0xFF), colour.r, 12) << x << ", " << y;
                ASSERT_NEAR(int(pixel >> 8 & 0xFF), colour.g, 12) << x << ", " << y;
                ASSERT_NEAR(int(pixel & 0xFF), colour.b, 12) << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, VideoDecoderSizes,
    testing::Values(PictureSize { 2, 2 }, PictureSize { 6, 4 }, PictureSize { 20, 10 }, PictureSize { 66, 50 },
        PictureSize { 64, 48 }),
    [](const testing::TestParamInfo<PictureSize>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
