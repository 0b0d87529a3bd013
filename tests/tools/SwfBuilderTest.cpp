// What the builder does that the reader tests do not already show: the
// exact bytes of records the reader does not parse (actions), and the
// container details a reader accepts either way (field widths, lengths).
#include "swf/format/MovieReader.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <bit>
#include <cstring>

namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::ByteWriter;
using swfbuilder::MovieBuilder;
using swfbuilder::PushValue;
using Bytes = std::vector<uint8_t>;

TEST(SwfBuilder, CompressedMovieInflatesToTheDeclaredLength)
{
    MovieBuilder movie;
    movie.defineShape(1, swfbuilder::ShapeBuilder::filledRectangle(0, 0, 10, 10, { 1, 2, 3 })).place(1, 1);
    Bytes plain = movie.build();
    Bytes compressed = movie.compressed(true).build();
    ASSERT_EQ(std::memcmp(compressed.data(), "CWS", 3), 0);
    EXPECT_EQ(std::memcmp(plain.data() + 3, compressed.data() + 3, 5), 0); // version and FileLength

    uint32_t declared = compressed[4] | compressed[5] << 8 | compressed[6] << 16 | uint32_t(compressed[7]) << 24;
    EXPECT_EQ(declared, plain.size());
    Bytes inflated(declared - 8);
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &size, compressed.data() + 8, static_cast<uLong>(compressed.size() - 8)), Z_OK);
    EXPECT_EQ(size, inflated.size());
    EXPECT_EQ(inflated, Bytes(plain.begin() + 8, plain.end()));
}

TEST(SwfBuilder, RectUsesTheSmallestFieldWidth)
{
    struct Case {
        swf::Rect rect;
        Bytes bytes;
    } cases[] = {
        { { 0, 0, 0, 0 }, { 0x00 } },
        // 11000 and 8000 twips need 15 signed bits: 5 + 60 bits in 9 bytes.
        { { 0, 11000, 0, 8000 }, { 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00 } },
        // -1 fits one signed bit.
        { { -1, 0, 0, 0 }, { 0x0C, 0x00 } },
        // 1 needs two bits (a sign bit and the value).
        { { 0, 1, 0, 0 }, { 0x10, 0x80 } },
    };
    for (const Case& c : cases) {
        ByteWriter writer;
        writer.rect(c.rect);
        EXPECT_EQ(writer.data(), c.bytes) << c.rect.xMax;
    }
}

TEST(SwfBuilder, TagHeaderSwitchesToTheLongFormAt63Bytes)
{
    Bytes out;
    swfbuilder::appendTag(out, 12, Bytes(62, 0));
    EXPECT_EQ(out.size(), 2u + 62);
    EXPECT_EQ(out[0], 62 | (12 << 6 & 0xFF));
    EXPECT_EQ(out[1], 12 >> 2);
    out.clear();
    swfbuilder::appendTag(out, 12, Bytes(63, 0));
    ASSERT_EQ(out.size(), 6u + 63);
    EXPECT_EQ(out[0] & 0x3F, 0x3F);
    EXPECT_EQ(out[2], 63);
    EXPECT_EQ(out[3] | out[4] | out[5], 0);
}

TEST(SwfBuilder, FrameCountCountsShowFramesAndTheClosingOne)
{
    auto frameCount = [](const Bytes& file) {
        size_t rectBits = 5 + 4 * static_cast<size_t>(file[8] >> 3);
        size_t at = 8 + (rectBits + 7) / 8 + 2;
        return file[at] | file[at + 1] << 8;
    };
    EXPECT_EQ(frameCount(MovieBuilder().build()), 1);
    EXPECT_EQ(frameCount(MovieBuilder().showFrame(3).build()), 3);
    EXPECT_EQ(frameCount(MovieBuilder().showFrame(3).remove(1).build()), 4);
    EXPECT_EQ(frameCount(MovieBuilder().showFrame(3).remove(1).autoShowFrame(false).build()), 3);
    EXPECT_EQ(frameCount(MovieBuilder().showFrame(3).frameCount(10).build()), 10);
}

TEST(SwfBuilder, ActionRecords)
{
    struct Case {
        const char* name;
        ActionBuilder actions;
        Bytes bytes;
    } cases[] = {
        { "simple", ActionBuilder().play().stop().nextFrame(), { 0x06, 0x07, 0x04, 0x00 } },
        { "gotoFrame", ActionBuilder().gotoFrame(0x1234), { 0x81, 2, 0, 0x34, 0x12, 0x00 } },
        { "getUrl", ActionBuilder().getUrl("u", "_t"), { 0x83, 5, 0, 'u', 0, '_', 't', 0, 0x00 } },
        { "waitForFrame", ActionBuilder().waitForFrame(3, 2), { 0x8A, 3, 0, 3, 0, 2, 0x00 } },
        { "setTarget", ActionBuilder().setTarget("a"), { 0x8B, 2, 0, 'a', 0, 0x00 } },
        { "goToLabel", ActionBuilder().goToLabel("x"), { 0x8C, 2, 0, 'x', 0, 0x00 } },
        { "getUrl2", ActionBuilder().getUrl2(0x42), { 0x9A, 1, 0, 0x42, 0x00 } },
        { "constantPool", ActionBuilder().constantPool({ "a", "bc" }), { 0x88, 7, 0, 2, 0, 'a', 0, 'b', 'c', 0, 0x00 } },
        { "push string", ActionBuilder().push("hi"), { 0x96, 4, 0, 0, 'h', 'i', 0, 0x00 } },
        { "push several",
            ActionBuilder().push({ PushValue::null(), PushValue::undefined(), PushValue::boolean(true),
                PushValue::reg(3), PushValue::integer(-2), PushValue::constant(7), PushValue::constant(300) }),
            { 0x96, 16, 0, 2, 3, 5, 1, 4, 3, 7, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 9, 0x2C, 0x01, 0x00 } },
        { "push float", ActionBuilder().pushFloat(1.0f), { 0x96, 5, 0, 1, 0x00, 0x00, 0x80, 0x3F, 0x00 } },
        // 1.0 is 0x3FF0000000000000: the high word goes first, each word
        // little-endian.
        { "push double", ActionBuilder().push(1.0), { 0x96, 9, 0, 6, 0x00, 0x00, 0xF0, 0x3F, 0, 0, 0, 0, 0x00 } },
        { "push int", ActionBuilder().push(0), { 0x96, 5, 0, 7, 0, 0, 0, 0, 0x00 } },
        { "explicit end", ActionBuilder().stop().end(), { 0x07, 0x00 } },
        { "raw op", ActionBuilder().op(0x0A).op(0x26), { 0x0A, 0x26, 0x00 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actions.bytes(), c.bytes);
    }
}

TEST(SwfBuilder, BranchesResolveLabelsFromTheEndOfTheBranch)
{
    ActionBuilder actions;
    actions.label("top").play().ifTrueTo("out").jumpTo("top").label("out").stop();
    // play(1) If(5) Jump(5) stop(1) end
    // If ends at 6 and "out" is at 11: +5. Jump ends at 11, "top" is 0: -11.
    Bytes expected = { 0x06, 0x9D, 2, 0, 5, 0, 0x99, 2, 0, 0xF5, 0xFF, 0x07, 0x00 };
    EXPECT_EQ(actions.bytes(), expected);
    EXPECT_EQ(ActionBuilder().jump(-3).bytes(false), (Bytes { 0x99, 2, 0, 0xFD, 0xFF }));
}

TEST(SwfBuilder, SaveWritesTheBuiltBytes)
{
    MovieBuilder movie;
    movie.backgroundColor({ 1, 2, 3 });
    std::string path = testing::TempDir() + "/builder-save.swf";
    ASSERT_TRUE(movie.save(path));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file);
    Bytes read(4096);
    read.resize(std::fread(read.data(), 1, read.size(), file));
    std::fclose(file);
    EXPECT_EQ(read, movie.build());
    EXPECT_FALSE(movie.save("/nonexistent-folder/x.swf"));
}

} // namespace
