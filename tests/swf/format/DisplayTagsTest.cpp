#include "ReadHelpers.h"

namespace swf::test {
namespace {

using swfbuilder::MovieBuilder;
using swfbuilder::Placement;

// The control tags of the first frame of a movie built by fill().
template <typename Fill>
std::vector<ControlTag> firstFrameTags(Fill fill)
{
    MovieBuilder builder;
    fill(builder);
    Movie movie = readOk(builder.build());
    EXPECT_TRUE(movie.tagErrors.empty()) << (movie.tagErrors.empty() ? "" : movie.tagErrors[0]);
    return movie.timeline.frames.empty() ? std::vector<ControlTag> {} : movie.timeline.frames[0].tags;
}

const PlaceObject& placeAt(const std::vector<ControlTag>& tags, size_t index)
{
    static const PlaceObject none;
    if (index >= tags.size() || !std::holds_alternative<PlaceObject>(tags[index])) {
        ADD_FAILURE() << "no PlaceObject at " << index;
        return none;
    }
    return std::get<PlaceObject>(tags[index]);
}

TEST(DisplayTags, PlaceObjectVersion1WithAndWithoutColourTransform)
{
    ColorTransform transform { 0.5, 1, 2, 1, -10, 20, 255, 0 };
    auto tags = firstFrameTags([&](MovieBuilder& movie) {
        movie.placeObject1(5, 9, Matrix { 2, 0, 0, 3, -40, 60 });
        movie.placeObject1(6, 10, Matrix {}, transform);
    });
    ASSERT_EQ(tags.size(), 2u);
    const PlaceObject& plain = placeAt(tags, 0);
    EXPECT_EQ(plain.version, 1);
    EXPECT_FALSE(plain.move);
    EXPECT_EQ(plain.characterId, 5);
    EXPECT_EQ(plain.depth, 9);
    EXPECT_EQ(plain.matrix, (Matrix { 2, 0, 0, 3, -40, 60 }));
    EXPECT_FALSE(plain.colorTransform);
    const PlaceObject& tinted = placeAt(tags, 1);
    ASSERT_TRUE(tinted.colorTransform);
    // CXFORM has no alpha terms: alpha stays as it was.
    EXPECT_EQ(*tinted.colorTransform, (ColorTransform { 0.5, 1, 2, 1, -10, 20, 255, 0 }));
}

TEST(DisplayTags, PlaceObject2NewMoveAndReplace)
{
    Placement full;
    full.matrix = Matrix { 0.5, -0.5, 0.5, 0.5, 100, 200 };
    full.colorTransform = ColorTransform { 1, 1, 1, 0.25, 0, 0, 0, -128 };
    full.ratio = 65535;
    full.name = "clip_1";
    full.clipDepth = 30;
    Placement moved;
    moved.matrix = Matrix { 1, 0, 0, 1, -5, -5 };

    auto tags = firstFrameTags([&](MovieBuilder& movie) {
        movie.place(3, 1, full).move(1, moved).replace(4, 1);
    });
    ASSERT_EQ(tags.size(), 3u);
    const PlaceObject& placed = placeAt(tags, 0);
    EXPECT_EQ(placed.version, 2);
    EXPECT_FALSE(placed.move);
    EXPECT_EQ(placed.characterId, 3);
    EXPECT_EQ(placed.matrix, full.matrix);
    EXPECT_EQ(placed.colorTransform, full.colorTransform);
    EXPECT_EQ(placed.ratio, 65535);
    EXPECT_EQ(placed.name, "clip_1");
    EXPECT_EQ(placed.clipDepth, 30);

    const PlaceObject& move = placeAt(tags, 1);
    EXPECT_TRUE(move.move);
    EXPECT_FALSE(move.characterId);
    EXPECT_EQ(move.matrix, moved.matrix);
    EXPECT_FALSE(move.colorTransform);
    EXPECT_FALSE(move.name);

    const PlaceObject& replace = placeAt(tags, 2);
    EXPECT_TRUE(replace.move);
    EXPECT_EQ(replace.characterId, 4);
    EXPECT_FALSE(replace.matrix);
}

TEST(DisplayTags, ClipActionsAreKeptRaw)
{
    Placement placement;
    placement.clipActions = { 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 7, 6, 0, 0, 0, 0, 0 };
    auto tags = firstFrameTags([&](MovieBuilder& movie) { movie.place(2, 4, placement); });
    EXPECT_EQ(placeAt(tags, 0).clipActions, placement.clipActions);
}

TEST(DisplayTags, PlaceObject3Fields)
{
    // A blur filter (id 1: BlurX, BlurY, passes) and a gradient glow with
    // two colours (id 4), so that the reader must walk the list to find the
    // blend mode after it.
    std::vector<uint8_t> filters = { 2, 1, 0, 0, 4, 0, 0, 0, 4, 0, 1 << 3, 4, 2 };
    filters.insert(filters.end(), 5 * 2 + 19, 0xAB);

    Placement placement = Placement::at(1, 2);
    placement.blendMode = 3;
    placement.filters = filters;
    placement.className = "com.example.Thing";
    placement.cacheAsBitmap = true;
    placement.name = "thing";
    placement.clipActions = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    auto tags = firstFrameTags([&](MovieBuilder& movie) {
        movie.place(7, 2, placement);
        movie.placeObject3(std::nullopt, 2, true, {});
    });
    ASSERT_EQ(tags.size(), 2u);
    const PlaceObject& placed = placeAt(tags, 0);
    EXPECT_EQ(placed.version, 3);
    EXPECT_EQ(placed.characterId, 7);
    EXPECT_EQ(placed.matrix, (Matrix { 1, 0, 0, 1, 20, 40 }));
    EXPECT_EQ(placed.name, "thing");
    EXPECT_EQ(placed.className, "com.example.Thing");
    EXPECT_EQ(placed.blendMode, 3);
    EXPECT_EQ(placed.filterList, filters);
    EXPECT_TRUE(placed.cacheAsBitmap);
    EXPECT_EQ(placed.clipActions, placement.clipActions);

    const PlaceObject& move = placeAt(tags, 1);
    EXPECT_EQ(move.version, 3);
    EXPECT_TRUE(move.move);
    EXPECT_FALSE(move.characterId);
    EXPECT_FALSE(move.blendMode);
    EXPECT_TRUE(move.filterList.empty());
}

TEST(DisplayTags, RemoveObjectVersions)
{
    auto tags = firstFrameTags([](MovieBuilder& movie) { movie.removeObject1(12, 3).remove(4); });
    ASSERT_EQ(tags.size(), 2u);
    const auto& first = std::get<RemoveObject>(tags.at(0));
    EXPECT_EQ(first.characterId, 12);
    EXPECT_EQ(first.depth, 3);
    const auto& second = std::get<RemoveObject>(tags.at(1));
    EXPECT_FALSE(second.characterId);
    EXPECT_EQ(second.depth, 4);
}

TEST(DisplayTags, MalformedPlacementsAreDropped)
{
    // PlaceObject3 with an unknown filter id, PlaceObject2 whose name has no
    // terminator, PlaceObject2 that promises a matrix and ends.
    std::vector<uint8_t> unknownFilter = { 0x02, 0x01, 1, 0, 5, 0, 1, 9 };
    std::vector<uint8_t> unterminatedName = { 0x22, 1, 0, 5, 0, 'a', 'b' };
    std::vector<uint8_t> missingMatrix = { 0x06, 1, 0, 5, 0 };
    MovieBuilder builder;
    builder.rawTag(swfbuilder::tag::PlaceObject3, unknownFilter);
    builder.rawTag(swfbuilder::tag::PlaceObject2, unterminatedName);
    builder.rawTag(swfbuilder::tag::PlaceObject2, missingMatrix);
    builder.remove(1);
    Movie movie = readOk(builder.build());
    ASSERT_EQ(movie.tagErrors.size(), 3u);
    EXPECT_EQ(movie.tagErrors[0], "PlaceObject3: filter list: unknown filter 9");
    EXPECT_EQ(movie.tagErrors[1], "PlaceObject2: name without terminating NUL before end of tag");
    EXPECT_EQ(movie.tagErrors[2], "PlaceObject2: matrix past end of tag");
    ASSERT_EQ(movie.timeline.frames.size(), 1u);
    ASSERT_EQ(movie.timeline.frames[0].tags.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<RemoveObject>(movie.timeline.frames[0].tags[0]));
}

} // namespace
} // namespace swf::test
