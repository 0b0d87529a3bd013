#include "ReadHelpers.h"

#include "swf/format/TagStream.h"

#include <random>

namespace swf::test {
namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::Fill;
using swfbuilder::Line;
using swfbuilder::MovieBuilder;
using swfbuilder::Placement;
using swfbuilder::ShapeBuilder;
using swfbuilder::SpriteBuilder;

// A movie with most of what the reader knows: shapes of several versions,
// a sprite, placements with every field, actions and labels, five frames.
MovieBuilder richMovie()
{
    MovieBuilder movie;
    movie.frameSize(400, 300).backgroundColor({ 200, 200, 255 });
    movie.defineShape(1, ShapeBuilder::filledRectangle(0, 0, 40, 30, { 255, 0, 0 }));
    ShapeBuilder gradient;
    gradient.fill(Fill::radial({ { 0, { 0, 0, 0, 0 } }, { 255, { 255, 255, 255, 255 } } }), Line(2, { 0, 0, 0 }))
        .moveTo(0, 0)
        .curveTo(50, -20, 100, 0)
        .lineTo(100, 80)
        .lineTo(0, 0);
    movie.defineShape(2, gradient);
    SpriteBuilder sprite;
    sprite.place(1, 1, Placement::at(5, 5)).showFrame().label("spin").remove(1).showFrame();
    movie.defineSprite(3, sprite);

    Placement full = Placement::at(10, 20);
    full.colorTransform = ColorTransform { 0.5, 0.5, 0.5, 0.5, 10, 10, 10, 0 };
    full.name = "box";
    movie.label("first").place(1, 1, full).place(3, 2).showFrame();
    movie.place(2, 3, Placement::at(100, 100)).doAction(ActionBuilder().stop().play()).showFrame();
    movie.move(1, Placement::at(30, 30)).showFrame();
    movie.remove(3).label("last").showFrame();
    movie.remove(1).showFrame();
    return movie;
}

struct Boundaries {
    size_t tagsStart = 0;
    std::vector<size_t> showFrameEnds; // file offsets just past each ShowFrame
};

Boundaries frameBoundaries(const std::vector<uint8_t>& bytes)
{
    // The tags follow the 8-byte prefix, the RECT (five bits of field
    // width, then four fields) and the frame rate and count.
    Boundaries result;
    size_t rectBits = 5 + 4 * static_cast<size_t>(bytes.at(8) >> 3);
    result.tagsStart = 8 + (rectBits + 7) / 8 + 4;
    TagStream stream(std::span<const uint8_t>(bytes).subspan(result.tagsStart));
    for (;;) {
        auto tag = stream.next();
        if (!tag.ok() || !tag->has_value())
            break;
        if ((*tag)->code == 1)
            result.showFrameEnds.push_back(result.tagsStart + stream.offset());
    }
    return result;
}

TEST(Robustness, EveryCutOfAPlainMovieKeepsTheFramesBeforeIt)
{
    const std::vector<uint8_t> bytes = richMovie().build();
    const Movie whole = readOk(bytes);
    ASSERT_EQ(whole.timeline.frames.size(), 5u);
    ASSERT_TRUE(whole.tagErrors.empty());
    const Boundaries boundaries = frameBoundaries(bytes);
    ASSERT_EQ(boundaries.showFrameEnds.size(), 5u);

    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        Result<Movie> movie = readMovie(cut);
        if (length < boundaries.tagsStart) {
            EXPECT_FALSE(movie.ok());
            continue;
        }
        ASSERT_TRUE(movie.ok()) << movie.error().message;
        EXPECT_TRUE(movie->truncatedBecause);
        size_t complete = 0;
        while (complete < boundaries.showFrameEnds.size() && boundaries.showFrameEnds[complete] <= length)
            ++complete;
        ASSERT_GE(movie->timeline.frames.size(), std::max<size_t>(complete, 1));
        EXPECT_LE(movie->timeline.frames.size(), complete + 1);
        for (size_t frame = 0; frame < complete; ++frame)
            EXPECT_EQ(movie->timeline.frames[frame].tags.size(), whole.timeline.frames[frame].tags.size());
    }
}

TEST(Robustness, EveryCutOfACompressedMovieLoadsOrIsRefused)
{
    const std::vector<uint8_t> bytes = richMovie().compressed(true).build();
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        Result<Movie> movie = readMovie(cut);
        // A cut in zlib's trailing checksum loses no movie data: such a
        // movie is whole.
        if (movie.ok() && !movie->truncatedBecause) {
            EXPECT_EQ(movie->timeline.frames.size(), 5u) << length;
        } else if (movie.ok()) {
            EXPECT_GE(movie->timeline.frames.size(), 1u);
        }
    }
}

// Replaces the bytes of a well-formed movie's tag stream with the given
// tags and returns what the reader makes of it.
Movie withTags(const std::vector<uint8_t>& tags)
{
    MovieBuilder builder;
    builder.autoShowFrame(false);
    std::vector<uint8_t> bytes = builder.build();
    bytes.resize(bytes.size() - 2); // drop End
    bytes.insert(bytes.end(), tags.begin(), tags.end());
    return readOk(bytes);
}

std::vector<uint8_t> tag(uint16_t code, const std::vector<uint8_t>& body, bool forceLong = false)
{
    std::vector<uint8_t> out;
    swfbuilder::appendTag(out, code, body, forceLong);
    return out;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Robustness, DamagedTagStreams)
{
    const std::vector<uint8_t> frame = tag(28, { 1, 0 }) + tag(1, {});
    const std::vector<uint8_t> end = tag(0, {});
    // A long header declaring 4 GiB, and one cut inside its length field.
    const std::vector<uint8_t> hugeLength = { 0xBF, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0 };
    const std::vector<uint8_t> cutLength = { 0xBF, 0x06, 0x10 };
    std::vector<uint8_t> garbage;
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i)
        garbage.push_back(static_cast<uint8_t>(random()));

    struct Case {
        const char* name;
        std::vector<uint8_t> tags;
        size_t frames;
        bool truncated;
    } cases[] = {
        { "clean", frame + frame + end, 2, false },
        { "no End", frame + frame, 2, true },
        { "huge length", frame + hugeLength + frame + end, 1, true },
        { "cut length", frame + cutLength, 1, true },
        { "odd byte", frame + std::vector<uint8_t> { 0x40 }, 1, true },
        { "bytes after End", frame + end + garbage, 1, false },
        { "ShowFrame with a body", frame + tag(1, { 1, 2, 3 }) + end, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Movie movie = withTags(c.tags);
        EXPECT_EQ(movie.timeline.frames.size(), c.frames);
        EXPECT_EQ(movie.truncatedBecause.has_value(), c.truncated) << movie.truncatedBecause.value_or("");
    }

    // Garbage after a good frame: whatever it decodes to, the first frame
    // is there and reading ends without a crash or a hang.
    Movie noisy = withTags(frame + garbage);
    ASSERT_GE(noisy.timeline.frames.size(), 1u);
    EXPECT_EQ(noisy.timeline.frames[0].tags.size(), 1u);
    EXPECT_LE(noisy.tagErrors.size(), Movie::MaxTagErrors);
}

TEST(Robustness, TruncationMessageNamesTheTag)
{
    Movie movie = withTags(tag(1, {}) + std::vector<uint8_t> { 0x85, 0x06, 1, 2 }); // PlaceObject2, 5 bytes
    ASSERT_TRUE(movie.truncatedBecause);
    EXPECT_EQ(*movie.truncatedBecause, "PlaceObject2: tag runs past the end of the data (5 bytes declared, 2 left)");
}

TEST(Robustness, AbsurdCountsFailWithinTheTag)
{
    // DefineShape2 with a 0xFFFF fill count and three bytes of styles;
    // DefineSprite declaring 65535 frames and holding none; a gradient
    // with 15 stops and data for one; PlaceObject3 with 255 filters and
    // data for none.
    std::vector<uint8_t> manyFills = { 1, 0, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 1, 2 };
    std::vector<uint8_t> manyFrames = { 2, 0, 0xFF, 0xFF, 0, 0 };
    std::vector<uint8_t> manyStops = { 3, 0, 0x00, 1, 0x10, 0x00, 0x0F, 0, 1, 2, 3 };
    std::vector<uint8_t> manyFilters = { 0x00, 0x01, 1, 0, 0xFF };
    Movie movie = withTags(tag(22, manyFills) + tag(39, manyFrames) + tag(22, manyStops) + tag(70, manyFilters)
        + tag(1, {}) + tag(0, {}));
    EXPECT_FALSE(shapeOf(movie, 1));
    EXPECT_FALSE(shapeOf(movie, 3));
    auto sprite = spriteOf(movie, 2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->declaredFrameCount, 65535);
    EXPECT_EQ(sprite->timeline.frames.size(), 1u);
    ASSERT_EQ(movie.tagErrors.size(), 3u);
    EXPECT_EQ(movie.tagErrors[0], "DefineShape2: fill colour past end of tag");
    EXPECT_EQ(movie.tagErrors[1], "DefineShape2: gradient ratio past end of tag");
    EXPECT_EQ(movie.tagErrors[2], "PlaceObject3: filter list: filter id past end of tag");
    EXPECT_EQ(movie.timeline.frames.size(), 1u);
}

TEST(Robustness, HeaderRectWithWideFields)
{
    // A RECT declaring 31-bit fields, the widest the five-bit count allows.
    MovieBuilder builder;
    builder.frameRect({ -1073741824, 1073741823, 0, 1 });
    Movie movie = readOk(builder.build());
    EXPECT_EQ(movie.header.frameSize, (Rect { -1073741824, 1073741823, 0, 1 }));
    EXPECT_EQ(movie.timeline.frames.size(), 1u);
}

TEST(Robustness, RandomByteFlipsNeverCrash)
{
    const std::vector<uint8_t> bytes = richMovie().build();
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> damaged = bytes;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            size_t at = 8 + random() % (damaged.size() - 8);
            damaged[at] = static_cast<uint8_t>(random());
        }
        Result<Movie> movie = readMovie(damaged);
        if (movie.ok()) {
            EXPECT_GE(movie->timeline.frames.size(), 1u);
        }
    }
}

} // namespace
} // namespace swf::test
