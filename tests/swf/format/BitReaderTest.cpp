#include "swf/format/BitReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace swf {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(BitReader, BitFieldsCrossBytesAndSignExtend)
{
    // Fields of 3, 9, 0, 1, 1 and 1 bits, then 32 bits starting at the
    // last bit of the second byte.
    const Bytes data = { 0b10111110, 0b00010101, 0xFF, 0xFF, 0xFF, 0xF0 };
    BitReader reader(data);
    EXPECT_EQ(*reader.ub(3), 0b101u);
    EXPECT_EQ(*reader.sb(9), -31); // 111100001
    EXPECT_EQ(*reader.ub(0), 0u);
    EXPECT_EQ(*reader.sb(1), 0);
    EXPECT_EQ(*reader.sb(1), -1); // a lone set bit is -1
    EXPECT_EQ(*reader.ub(1), 0u);
    EXPECT_EQ(*reader.sb(32), -8); // 1, 24 ones, 1111000
    EXPECT_EQ(*reader.ub(1), 0u);
    EXPECT_TRUE(reader.atEnd());
}

TEST(BitReader, FailedReadsConsumeNothing)
{
    const Bytes data = { 0xAB, 0xCD };
    BitReader reader(data);
    EXPECT_EQ(*reader.ub(4), 0xAu);
    Result<uint32_t> tooWide = reader.ub(13);
    ASSERT_FALSE(tooWide.ok());
    EXPECT_EQ(tooWide.error().message, "past end of tag");
    EXPECT_FALSE(reader.ub(33).ok());
    EXPECT_EQ(*reader.ub(12), 0xBCDu);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.u8().ok());
    EXPECT_FALSE(reader.u16().ok());
    EXPECT_FALSE(reader.bytes(1).ok());
    EXPECT_TRUE(reader.bytes(0).ok());
}

TEST(BitReader, ByteValuesAlignAfterBitFields)
{
    const Bytes data = { 0x80, 0x34, 0x12, 0x80, 0xFF, 0x78, 0x56, 0x34, 0x12 };
    BitReader reader(data);
    EXPECT_EQ(*reader.ub(1), 1u);
    EXPECT_EQ(reader.remaining(), data.size() - 1); // the partial byte counts as read
    EXPECT_EQ(*reader.u16(), 0x1234);
    EXPECT_DOUBLE_EQ(*reader.fixed8(), -0.5); // 0xFF80 as signed 8.8
    EXPECT_EQ(*reader.u32(), 0x12345678u);
}

TEST(BitReader, Strings)
{
    const Bytes data = { 'a', 'b', 0, 0, 'x', 'y', 'z' };
    BitReader reader(data);
    EXPECT_EQ(*reader.string(), "ab");
    EXPECT_EQ(*reader.string(), "");
    Result<std::string> unterminated = reader.string();
    ASSERT_FALSE(unterminated.ok());
    EXPECT_EQ(reader.remaining(), 3u);

    const Bytes longer = { 'a', 'b', 'c', 0 };
    BitReader bounded(longer);
    EXPECT_FALSE(bounded.string(2).ok());
    EXPECT_EQ(*bounded.string(3), "abc");
}

TEST(BitReader, NumberFormats)
{
    struct Case {
        Bytes bytes;
        uint32_t encoded;
    } cases[] = {
        { { 0x05 }, 5 },
        { { 0x85, 0x01 }, 133 },
        { { 0xFF, 0xFF, 0xFF, 0xFF, 0x0F }, 0xFFFFFFFFu },
    };
    for (const Case& c : cases) {
        BitReader reader(c.bytes);
        EXPECT_EQ(*reader.encodedU32(), c.encoded);
        EXPECT_TRUE(reader.atEnd());
    }
    const Bytes unfinished = { 0x80, 0x80 };
    BitReader cut(unfinished);
    EXPECT_FALSE(cut.encodedU32().ok());

    const Bytes fixed = { 0x00, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F };
    BitReader reader(fixed);
    EXPECT_DOUBLE_EQ(*reader.fixed16(), -0.5); // 0xFFFF8000 as signed 16.16
    EXPECT_EQ(*reader.float32(), 1.0f);
}

} // namespace
} // namespace swf
