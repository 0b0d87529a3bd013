/*
 * Checks that ParseRect reads the frame RECT from a fixed-size byte window into MovieInfo's Width
 * and Height in pixels. It divides twips by 20 and rounds half to even with
 * platform::bankersRound, which is also tested directly. rectBytes packs each RECT most
 * significant bit first and drops whatever lies past the window.
 */
#include "platform/BankersRound.h"
#include "player/movie/ReadHeader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantor;

namespace {

// Packs a RECT the way the file stores it: N, then four N-bit fields.
QByteArray rectBytes(int n, uint32_t xMin, uint32_t xMax, uint32_t yMin, uint32_t yMax, qsizetype windowSize)
{
    // Each value is written as exactly width bits, highest bit first, as the RECT's bit fields are
    // stored.
    std::vector<bool> bits;
    auto put = [&](uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bits.push_back((value >> i) & 1u);
    };
    put(static_cast<uint32_t>(n), 5);
    for (uint32_t field : { xMin, xMax, yMin, yMax })
        put(field, n);
    QByteArray bytes(windowSize, '\0');
    // Bits beyond windowSize are dropped. With N=31 the RECT takes 5+124=129 bits, or 17 bytes, so
    // a 13-byte window cuts into Ymax.
    for (size_t i = 0; i < bits.size() && static_cast<qsizetype>(i / 8) < windowSize; ++i) {
        if (bits[i])
            bytes[static_cast<qsizetype>(i / 8)] = static_cast<char>(bytes[static_cast<qsizetype>(i / 8)] | (0x80 >> (i % 8)));
    }
    return bytes;
}

} // namespace

TEST(ParseRect, ConvertsTwipsToPixelsRoundingHalfToEven)
{
    // Xmin and Ymin are always 0, so width and height are Xmax/20 and Ymax/20 rounded. For
    // example, 11000/20=550 and 65535/20=3276.75, which gives 3277.
    struct Case {
        int n;
        uint32_t xMax, yMax;
        qsizetype window;
        int width, height;
    } cases[] = {
        { 15, 11000, 8000, 13, 550, 400 },
        { 15, 10, 30, 13, 0, 2 }, // 0.5 -> 0, 1.5 -> 2
        { 15, 50, 70, 13, 2, 4 }, // 2.5 -> 2, 3.5 -> 4
        { 16, 65535, 65535, 9, 3277, 3277 }, // widest field the 9-byte window holds
        { 20, 1000000, 600000, 13, 50000, 30000 },
        { 24, 16000000, 16000000, 13, 800000, 800000 },
        { 31, 0x7FFFFFFF, 0x7FFFFFFF, 17, 107374182, 107374182 },
        { 31, 0x7FFFFFFF, 0x7FFFFFFF, 13, 107374182, 0 }, // Ymax lies past a 13-byte window
        { 0, 0, 0, 13, 0, 0 },
    };
    for (const auto& c : cases) {
        MovieInfo info;
        ParseRect(rectBytes(c.n, 0, c.xMax, 0, c.yMax, c.window), info);
        EXPECT_EQ(info.Width, c.width) << "N=" << c.n << " Xmax=" << c.xMax;
        EXPECT_EQ(info.Height, c.height) << "N=" << c.n << " Ymax=" << c.yMax;
    }
}

TEST(BankersRound, TiesGoToEven)
{
    // Values close to a tie round normally. A value too large for int64_t, such as 1e300, clamps
    // to INT64_MAX.
    const std::pair<double, int64_t> cases[] = {
        { 0.5, 0 }, { 1.5, 2 }, { 2.5, 2 }, { -0.5, 0 }, { -1.5, -2 }, { 2.4999, 2 }, { 2.5001, 3 }, { 1e300, INT64_MAX },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(platform::bankersRound(value), expected) << value;
}
