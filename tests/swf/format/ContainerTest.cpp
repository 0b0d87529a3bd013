/*
 * Checks the SWF container layer: the header fields of plain (FWS) and zlib (CWS) movies, the
 * refusal of inputs that are not movies with a message naming the failure, and what happens when
 * compressed data is cut, corrupted or declares a length other than its real one. Most tests read
 * through readMovie or readOk and look at the header, the frame list and truncatedBecause; one
 * calls Container::open alone. A plain movie's FileLength is reported as written but does not
 * limit reading, while a compressed movie's declared length bounds what is kept.
 */
#include "ReadHelpers.h"

#include "swf/format/Container.h"

#include <zlib.h>

namespace swf::test {
namespace {

using swfbuilder::MovieBuilder;
using swfbuilder::ShapeBuilder;

// Version 7, 320 by 240 pixels at 24.5 frames per second; shape 1 is placed in the first frame and
// removed in the second, which gives two frames.
MovieBuilder twoFrameMovie()
{
    MovieBuilder movie;
    movie.version(7).frameSize(320, 240).frameRate(24.5);
    movie.defineShape(1, ShapeBuilder::filledRectangle(0, 0, 10, 10, { 255, 0, 0 }));
    movie.place(1, 1).showFrame();
    movie.remove(1).showFrame();
    return movie;
}

TEST(Container, ReadsHeaderFieldsOfPlainAndCompressedMovies)
{
    for (bool compressed : { false, true }) {
        SCOPED_TRACE(compressed ? "CWS" : "FWS");
        std::vector<uint8_t> bytes = twoFrameMovie().compressed(compressed).build();
        Movie movie = readOk(bytes);
        EXPECT_EQ(movie.header.compression, compressed ? Compression::Zlib : Compression::None);
        EXPECT_EQ(movie.header.version, 7);
        // The frame size is in twips, 20 to a pixel: 320 × 20 = 6400 and 240 × 20 = 4800, in xMin,
        // xMax, yMin, yMax order.
        EXPECT_EQ(movie.header.frameSize, (Rect { 0, 320 * 20, 0, 240 * 20 }));
        EXPECT_DOUBLE_EQ(movie.header.frameRate, 24.5);
        EXPECT_EQ(movie.header.frameCount, 2);
        EXPECT_EQ(movie.timeline.frames.size(), 2u);
        EXPECT_FALSE(movie.truncatedBecause) << movie.truncatedBecause.value_or("");
        // Only for the plain file does the declared length equal the byte count; a CWS header
        // declares the length after inflation.
        if (!compressed) {
            EXPECT_EQ(movie.header.fileLength, bytes.size());
        }
    }
}

TEST(Container, KeepsFrameRateZeroAndNegativeFrameOrigin)
{
    MovieBuilder builder;
    // frameRect takes twips as they stand, so the rectangle is compared as given, negative origin
    // included; a zero frame rate is kept as 0.
    builder.frameRate(0).frameRect({ -200, 400, -20, 0 });
    Movie movie = readOk(builder.build());
    EXPECT_EQ(movie.header.frameRate, 0);
    EXPECT_EQ(movie.header.frameSize, (Rect { -200, 400, -20, 0 }));
}

TEST(Container, RefusesWhatIsNotAMovie)
{
    std::vector<uint8_t> good = twoFrameMovie().build();
    std::vector<uint8_t> lzma = good;
    lzma[0] = 'Z';
    std::vector<uint8_t> wrongSignature = good;
    wrongSignature[1] = 'X';
    // Eight bytes hold the signature, the version and the four-byte FileLength, so the RECT is
    // missing entirely.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);
    // The frame size RECT declares 15-bit fields, so three bytes cannot hold it.
    std::vector<uint8_t> cutRect(good.begin(), good.begin() + 11);
    // A RECT of 15-bit fields takes 5 + 4 × 15 = 65 bits, so 9 bytes; two more hold the frame
    // rate, which leaves out the frame count.
    std::vector<uint8_t> noFrameCount(good.begin(), good.begin() + 8 + 9 + 2);
    // A CWS header followed by bytes that zlib cannot inflate.
    std::vector<uint8_t> compressedJunk = { 'C', 'W', 'S', 8, 100, 0, 0, 0, 1, 2, 3, 4, 5 };
    // A declared length of 8 leaves nothing after the header, so the read fails at the frame size.
    std::vector<uint8_t> compressedButDeclaredEmpty = twoFrameMovie().compressed(true).declaredLength(8).build();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* messagePart;
    } cases[] = {
        { "empty", {}, "FWS or CWS" },
        { "LZMA", lzma, "LZMA-compressed movies (ZWS) are not supported" },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' }, "FWS or CWS" },
        { "wrong signature", wrongSignature, "FWS or CWS" },
        { "signature only", { 'F', 'W', 'S' }, "shorter than the SWF header" },
        { "no RECT", headerOnly, "frame size" },
        { "cut RECT", cutRect, "frame size" },
        { "no frame count", noFrameCount, "frame rate and count" },
        { "zlib junk", compressedJunk, "compressed data damaged" },
        { "declared length 8", compressedButDeclaredEmpty, "frame size" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must fail and its message need only contain the fragment, not match it whole.
        Result<Movie> movie = readMovie(c.bytes);
        ASSERT_FALSE(movie.ok());
        EXPECT_NE(movie.error().message.find(c.messagePart), std::string::npos) << movie.error().message;
    }
}

TEST(Container, CompressedOutputStopsAtTheDeclaredLength)
{
    // The declared length leaves out the last ShowFrame and End: the second
    // frame is kept unfinished and the movie is marked as cut.
    std::vector<uint8_t> plain = twoFrameMovie().build();
    std::vector<uint8_t> compressed
        = twoFrameMovie().compressed(true).declaredLength(static_cast<uint32_t>(plain.size() - 4)).build();
    Movie movie = readOk(compressed);
    ASSERT_EQ(movie.timeline.frames.size(), 2u);
    // Frame 0 holds only the placement: the shape definition is not among its control tags.
    EXPECT_EQ(movie.timeline.frames[0].tags.size(), 1u);
    // The removal survives as frame 1 although no ShowFrame closed that frame.
    EXPECT_TRUE(std::holds_alternative<RemoveObject>(movie.timeline.frames[1].tags.at(0)));
    EXPECT_TRUE(movie.truncatedBecause);
}

TEST(Container, DamagedCompressedStreamKeepsWhatInflated)
{
    // A movie large enough that zlib's output spans several blocks, its
    // compressed data cut in the middle.
    MovieBuilder builder;
    for (uint16_t frame = 0; frame < 400; ++frame) {
        swfbuilder::Placement at = swfbuilder::Placement::at(frame * 3.1, frame * 1.7);
        at.name = "instance" + std::to_string(frame * 7919);
        builder.place(1, frame + 1, at).showFrame();
    }
    std::vector<uint8_t> whole = builder.compressed(true).build();
    // Half the compressed bytes: the frames inflated before the cut are kept, more than 10 and
    // fewer than 400 by the bounds below.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    Movie movie = readOk(cut);
    ASSERT_TRUE(movie.truncatedBecause);
    EXPECT_NE(movie.truncatedBecause->find("compressed data ends early"), std::string::npos) << *movie.truncatedBecause;
    EXPECT_GT(movie.timeline.frames.size(), 10u);
    EXPECT_LT(movie.timeline.frames.size(), 400u);

    // Corrupting the middle instead: zlib reports the damage.
    std::vector<uint8_t> corrupt = whole;
    // 64 bytes from the middle are flipped with 0x5A; the read still succeeds, marks the movie as
    // cut and keeps more than 10 frames.
    for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 64; ++i)
        corrupt[i] ^= 0x5A;
    Movie damaged = readOk(corrupt);
    EXPECT_TRUE(damaged.truncatedBecause);
    EXPECT_GT(damaged.timeline.frames.size(), 10u);
}

TEST(Container, UncompressedLengthFieldIsNotTrusted)
{
    // Tools often leave FileLength wrong in uncompressed files; the tags that
    // are present are read either way.
    for (uint32_t declared : { 0u, 20u, 0xFFFFFFFFu }) {
        Movie movie = readOk(twoFrameMovie().declaredLength(declared).build());
        // The declared value is reported as written even when it is 0, shorter than the header, or
        // the largest 32-bit value, and all tags are read each time.
        EXPECT_EQ(movie.header.fileLength, declared);
        EXPECT_EQ(movie.timeline.frames.size(), 2u);
        EXPECT_FALSE(movie.truncatedBecause);
    }
}

TEST(Container, HugeDeclaredLengthDoesNotAllocateAhead)
{
    // A compressed movie declaring 4 GiB inflates to its real size.
    std::vector<uint8_t> bytes = twoFrameMovie().compressed(true).declaredLength(0xFFFFFFFFu).build();
    // Container::open is called without reading the timeline; it must succeed and hold only the
    // few tags of the two-frame movie.
    Result<Container> container = Container::open(bytes);
    ASSERT_TRUE(container.ok());
    EXPECT_LT(container->tags().size(), 200u);
}

} // namespace
} // namespace swf::test
