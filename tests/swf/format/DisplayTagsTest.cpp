/*
 * Checks how PlaceObject, PlaceObject2, PlaceObject3 and RemoveObject tags read back into
 * PlaceObject and RemoveObject values. Most tests build a one-frame movie through firstFrameTags,
 * which also requires that no tag error was noted, and compare each placement field with what the
 * builder wrote, including copies of the read placement. Matrices and colour transforms are
 * checked at the limits of their bit fields, and values set in code are checked for rounding and
 * saturation to the fixed point. The last test feeds damaged placements and expects each one
 * dropped with its own message while the frame keeps the rest.
 */
#include "ReadHelpers.h"

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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
    // Every caller expects a clean read, so any tag error fails the test and shows the first
    // message.
    EXPECT_TRUE(movie.tagErrors.empty()) << (movie.tagErrors.empty() ? "" : movie.tagErrors[0]);
    if (movie.timeline.frames.empty())
        return {};
    // Tags are copied out into a vector so they outlive the Movie, which is destroyed on return;
    // with no frame read the result is empty and callers' size assertions fail instead of
    // indexing.
    const ControlTagList& tags = movie.timeline.frames[0].tags;
    return std::vector<ControlTag>(tags.begin(), tags.end());
}

const PlaceObject& placeAt(const std::vector<ControlTag>& tags, size_t index)
{
    // A static default placement gives a valid reference to return after the failure is recorded,
    // so the test continues without indexing out of range or throwing.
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
        // Matrix {} is the identity; only the second placement carries a colour transform, so the
        // first reads none.
        movie.placeObject1(6, 10, Matrix {}, transform);
    });
    ASSERT_EQ(tags.size(), 2u);
    const PlaceObject& plain = placeAt(tags, 0);
    // placeObject1 gives version 1 and never a move, with character and depth both present.
    EXPECT_EQ(plain.version, 1);
    EXPECT_FALSE(plain.move);
    EXPECT_EQ(plain.characterId(), 5);
    EXPECT_EQ(plain.depth, 9);
    EXPECT_EQ(plain.matrix(), (Matrix { 2, 0, 0, 3, -40, 60 }));
    EXPECT_FALSE(plain.colorTransform());
    const PlaceObject& tinted = placeAt(tags, 1);
    ASSERT_TRUE(tinted.colorTransform());
    // CXFORM has no alpha terms: alpha stays as it was.
    EXPECT_EQ(*tinted.colorTransform(), (ColorTransform { 0.5, 1, 2, 1, -10, 20, 255, 0 }));
}

TEST(DisplayTags, PlaceObject2NewMoveAndReplace)
{
    Placement full;
    full.matrix = Matrix { 0.5, -0.5, 0.5, 0.5, 100, 200 };
    // PlaceObject2's transform carries alpha, so aMul 0.25 and aAdd -128 come back, unlike in the
    // version-1 tag above.
    full.colorTransform = ColorTransform { 1, 1, 1, 0.25, 0, 0, 0, -128 };
    full.ratio = 65535;
    full.name = "clip_1";
    full.clipDepth = 30;
    Placement moved;
    moved.matrix = Matrix { 1, 0, 0, 1, -5, -5 };

    auto tags = firstFrameTags([&](MovieBuilder& movie) {
        // A new placement of character 3 at depth 1, a move of depth 1 with only a matrix, and a
        // replacement at depth 1 with character 4 and nothing else.
        movie.place(3, 1, full).move(1, moved).replace(4, 1);
    });
    ASSERT_EQ(tags.size(), 3u);
    const PlaceObject& placed = placeAt(tags, 0);
    EXPECT_EQ(placed.version, 2);
    EXPECT_FALSE(placed.move);
    EXPECT_EQ(placed.characterId(), 3);
    EXPECT_EQ(placed.matrix(), full.matrix);
    EXPECT_EQ(placed.colorTransform(), full.colorTransform);
    EXPECT_EQ(placed.ratio(), 65535);
    EXPECT_EQ(placed.extras().name, "clip_1");
    EXPECT_EQ(placed.extras().clipDepth, 30);

    const PlaceObject& move = placeAt(tags, 1);
    EXPECT_TRUE(move.move);
    // A move without a character reads with no character, no colour transform and no name.
    EXPECT_FALSE(move.characterId());
    EXPECT_EQ(move.matrix(), moved.matrix);
    EXPECT_FALSE(move.colorTransform());
    EXPECT_FALSE(move.extras().name);

    const PlaceObject& replace = placeAt(tags, 2);
    // A replacement reads as a move that names a character: move is true and characterId is 4,
    // with no matrix.
    EXPECT_TRUE(replace.move);
    EXPECT_EQ(replace.characterId(), 4);
    EXPECT_FALSE(replace.matrix());
}

TEST(DisplayTags, ClipActionsAreKeptRaw)
{
    Placement placement;
    // The bytes are compared byte for byte with extras().clipActions.
    placement.clipActions = { 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 7, 6, 0, 0, 0, 0, 0 };
    auto tags = firstFrameTags([&](MovieBuilder& movie) { movie.place(2, 4, placement); });
    EXPECT_EQ(placeAt(tags, 0).extras().clipActions, placement.clipActions);
}

TEST(DisplayTags, PlaceObject3Fields)
{
    // A blur filter (id 1: BlurX, BlurY, passes) and a gradient glow with
    // two colours (id 4), so that the reader must walk the list to find the
    // blend mode after it.
    std::vector<uint8_t> filters = { 2, 1, 0, 0, 4, 0, 0, 0, 4, 0, 1 << 3, 4, 2 };
    // The 0xAB bytes complete the glow filter; the whole list must come back in filterList exactly
    // as written.
    filters.insert(filters.end(), 5 * 2 + 19, 0xAB);

    // Placement::at(1, 2) gives a translation of 20 and 40 twips, 20 to a unit, as the matrix
    // check below shows.
    Placement placement = Placement::at(1, 2);
    placement.blendMode = 3;
    placement.filters = filters;
    placement.className = "com.example.Thing";
    placement.cacheAsBitmap = true;
    placement.name = "thing";
    placement.clipActions = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    auto tags = firstFrameTags([&](MovieBuilder& movie) {
        movie.place(7, 2, placement);
        // A PlaceObject3 move of depth 2 with nothing else set, so fields absent from the tag must
        // read as absent.
        movie.placeObject3(std::nullopt, 2, true, {});
    });
    ASSERT_EQ(tags.size(), 2u);
    const PlaceObject& placed = placeAt(tags, 0);
    EXPECT_EQ(placed.version, 3);
    EXPECT_EQ(placed.characterId(), 7);
    EXPECT_EQ(placed.matrix(), (Matrix { 1, 0, 0, 1, 20, 40 }));
    EXPECT_EQ(placed.extras().name, "thing");
    EXPECT_EQ(placed.extras().className, "com.example.Thing");
    EXPECT_EQ(placed.extras().blendMode, 3);
    EXPECT_EQ(placed.extras().filterList, filters);
    EXPECT_TRUE(placed.extras().cacheAsBitmap);
    EXPECT_EQ(placed.extras().clipActions, placement.clipActions);

    const PlaceObject& move = placeAt(tags, 1);
    EXPECT_EQ(move.version, 3);
    EXPECT_TRUE(move.move);
    EXPECT_FALSE(move.characterId());
    EXPECT_FALSE(move.extras().blendMode);
    EXPECT_TRUE(move.extras().filterList.empty());
}

// Every field of a read placement, and of its copies, against the fields it
// was written with.
void expectPlacedAsWritten(const PlaceObject& read, std::optional<uint16_t> characterId, const Placement& written)
{
    // A copy-constructed and a copy-assigned placement are checked with the read one, so copying
    // must carry the extras such as filter lists and clip events.
    const PlaceObject copy = read;
    PlaceObject assigned;
    assigned = copy;
    for (const PlaceObject* place : std::array<const PlaceObject*, 3> { &read, &copy, &assigned }) {
        SCOPED_TRACE(place == &read ? "read" : place == &copy ? "copied" : "assigned");
        // needsPlaceObject3 decides from the written fields whether version 3 was written;
        // otherwise it is version 2.
        EXPECT_EQ(place->version, written.needsPlaceObject3() ? 3 : 2);
        // Every case uses depth 6, and a case without a character is written as a move.
        EXPECT_EQ(place->move, !characterId);
        EXPECT_EQ(place->depth, 6);
        EXPECT_EQ(place->characterId(), characterId);
        EXPECT_EQ(place->matrix(), written.matrix);
        EXPECT_EQ(place->colorTransform(), written.colorTransform);
        EXPECT_EQ(place->ratio(), written.ratio);
        const PlaceObjectExtras& extras = place->extras();
        EXPECT_EQ(extras.name, written.name);
        EXPECT_EQ(extras.clipDepth, written.clipDepth);
        EXPECT_EQ(extras.className, written.className);
        EXPECT_EQ(extras.blendMode, written.blendMode);
        EXPECT_EQ(extras.filterList, written.filters);
        // cacheAsBitmap left unset reads as false.
        EXPECT_EQ(extras.cacheAsBitmap, written.cacheAsBitmap.value_or(false));
        EXPECT_EQ(extras.clipActions, written.clipActions);
        // Parsed clip events exist exactly when raw clip actions were written.
        EXPECT_EQ(extras.clipEvents != nullptr, !written.clipActions.empty());
    }
}

TEST(DisplayTags, EveryPlacementFieldIsKeptApartFromTheOthers)
{
    struct Case {
        std::string name;
        std::optional<uint16_t> characterId; // none: a move
        Placement placement;
    };
    // Raw filter bytes, expected back unchanged in filterList.
    const std::vector<uint8_t> blur = { 1, 1, 0, 0, 2, 0, 0, 0, 3, 0, 1 };
    const std::vector<uint8_t> onLoad = swfbuilder::clipActions({ { ClipEvent::Load, swfbuilder::ActionBuilder().stop() } });
    Placement everything;
    everything.matrix = Matrix { 0.5, -0.25, 0.125, 2, -300, 450 };
    everything.colorTransform = ColorTransform { 0.5, 0.75, 1.25, 0.25, -10, 20, 30, -40 };
    everything.ratio = 0;
    everything.name = "all";
    everything.clipDepth = 65535;
    everything.blendMode = 14;
    everything.filters = blur;
    everything.className = "Everything";
    everything.cacheAsBitmap = true;
    everything.clipActions = onLoad;

    // with starts from a default Placement and lets set change it, so a case differs from the
    // empty placement only in what set touches.
    const auto with = [](auto set) {
        Placement placement;
        set(placement);
        return placement;
    };
    // Each case sets one field, or all of them, so a field lost or read into another's slot shows
    // on its own; ratio 0, an empty name and caching off must stay distinct from absent.
    std::vector<Case> cases = {
        { "move only", std::nullopt, {} },
        { "character only", 9, {} },
        { "matrix only", std::nullopt, with([&](Placement& p) { p.matrix = everything.matrix; }) },
        { "ratio 0", std::nullopt, with([&](Placement& p) { p.ratio = 0; }) },
        { "ratio 65535", std::nullopt, with([&](Placement& p) { p.ratio = 65535; }) },
        { "name", std::nullopt, with([&](Placement& p) { p.name = "clip"; }) },
        { "empty name", 9, with([&](Placement& p) { p.name = ""; }) },
        { "clip depth", 9, with([&](Placement& p) { p.clipDepth = 65535; }) },
        { "blend mode", std::nullopt, with([&](Placement& p) { p.blendMode = 14; }) },
        { "filters", std::nullopt, with([&](Placement& p) { p.filters = blur; }) },
        { "class name", 9, with([&](Placement& p) { p.className = "Thing"; }) },
        { "caching off", std::nullopt, with([&](Placement& p) { p.cacheAsBitmap = false; }) },
        { "caching on", std::nullopt, with([&](Placement& p) { p.cacheAsBitmap = true; }) },
        { "clip actions", 9, with([&](Placement& p) { p.clipActions = onLoad; }) },
        { "everything", 9, everything },
        { "everything moved", std::nullopt, everything },
    };
    // One colour transform term at a time, so that no two terms share a slot.
    const std::pair<const char*, double ColorTransform::*> terms[] = { { "rMul", &ColorTransform::rMul },
        { "gMul", &ColorTransform::gMul }, { "bMul", &ColorTransform::bMul }, { "aMul", &ColorTransform::aMul },
        { "rAdd", &ColorTransform::rAdd }, { "gAdd", &ColorTransform::gAdd }, { "bAdd", &ColorTransform::bAdd },
        { "aAdd", &ColorTransform::aAdd } };
    for (const auto& [name, term] : terms) {
        ColorTransform transform;
        // Each case sets one term to -3 and leaves the others at their defaults; -3 fits both the
        // 8.8 multipliers and the integer adds.
        transform.*term = -3;
        cases.push_back({ std::string("colour transform ") + name, std::nullopt, with([&](Placement& p) { p.colorTransform = transform; }) });
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tags = firstFrameTags([&](MovieBuilder& movie) {
            // A character id makes a new placement; none makes a move of depth 6.
            if (c.characterId)
                movie.place(*c.characterId, 6, c.placement);
            else
                movie.move(6, c.placement);
        });
        ASSERT_EQ(tags.size(), 1u);
        expectPlacedAsWritten(placeAt(tags, 0), c.characterId, c.placement);
    }
}

TEST(DisplayTags, MatricesAndColourTransformsAtTheLimitsOfTheirFieldsStayExact)
{
    // FB and SB fields of 31 bits (the most a 5-bit width gives) and colour
    // terms of 15 bits (the most a 4-bit width gives).
    constexpr double largest = (1 << 30) - 1, smallest = -(1 << 30);
    constexpr double step = 1 / 65536.0;
    struct Case {
        const char* name;
        Matrix matrix;
        ColorTransform transform;
    };
    // For colours, 16383 and -16384 end a signed 15-bit field; as 8.8 multipliers they are
    // 16383/256, about 63.996, and -64; finest steps uses one unit of 1/65536 and 1/256.
    const Case cases[] = {
        { "largest", { largest * step, largest * step, largest * step, largest * step, largest, largest },
            { 16383 / 256.0, 16383 / 256.0, 16383 / 256.0, 16383 / 256.0, 16383, 16383, 16383, 16383 } },
        { "smallest", { smallest * step, smallest * step, smallest * step, smallest * step, smallest, smallest },
            { -64, -64, -64, -64, -16384, -16384, -16384, -16384 } },
        { "finest steps", { step, -step, 3 * step, -(largest * step), -1, 1 },
            { 1 / 256.0, -1 / 256.0, 255 / 256.0, 257 / 256.0, 1, -1, 255, -255 } },
        { "zero scale", { 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PlaceObject's CXFORM has no alpha terms.
        ColorTransform withoutAlpha = c.transform;
        // The version-1 tag gets the transform without alpha and must read back as withoutAlpha;
        // the version-2 tag must keep c.transform with its alpha terms.
        withoutAlpha.aMul = 1;
        withoutAlpha.aAdd = 0;
        Placement placement;
        placement.matrix = c.matrix;
        placement.colorTransform = c.transform;
        auto tags = firstFrameTags([&](MovieBuilder& movie) {
            // The same matrix goes through PlaceObject at depth 2 and PlaceObject2 at depth 3.
            movie.placeObject1(1, 2, c.matrix, withoutAlpha);
            movie.place(1, 3, placement);
        });
        ASSERT_EQ(tags.size(), 2u);
        EXPECT_EQ(placeAt(tags, 0).matrix(), c.matrix);
        EXPECT_EQ(placeAt(tags, 0).colorTransform(), withoutAlpha);
        EXPECT_EQ(placeAt(tags, 1).matrix(), c.matrix);
        EXPECT_EQ(placeAt(tags, 1).colorTransform(), c.transform);
    }
}

TEST(DisplayTags, PlacementsMadeInCodeKeepTheNearestValueTheFileCouldCarry)
{
    // Values no file can carry are rounded to the fixed point, and those
    // beyond its fields saturate instead of wrapping.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PlaceObject place;
    // Traced: 1e12 saturates to 2147483647/65536 and -1e12 to -2147483648/65536, NaN becomes 0,
    // 0.3/65536 rounds to 0, 2147483647.4 rounds to 2147483647 and -1e300 saturates to
    // -2147483648.
    place.setMatrix({ 1e12, -1e12, nan, 0.3 / 65536, 2147483647.4, -1e300 });
    // Multipliers have 256 steps to a unit: 1e9 and -1e9 saturate to 32767/256 and -32768/256, NaN
    // becomes 0 and 0.7/256 rounds to 1/256; adds saturate at 32767 and -32768, and 0.4 and -0.6
    // round to 0 and -1.
    place.setColorTransform({ 1e9, -1e9, nan, 0.7 / 256, 40000, -40000, 0.4, -0.6 });
    // The int32 limits divided by 65536, the scale of the fixed matrix terms.
    constexpr double largest = 2147483647 / 65536.0, smallest = -2147483648 / 65536.0;
    EXPECT_EQ(place.matrix(), (Matrix { largest, smallest, 0, 0, 2147483647, -2147483648.0 }));
    EXPECT_EQ(place.colorTransform(), (ColorTransform { 32767 / 256.0, -32768 / 256.0, 0, 1 / 256.0, 32767, -32768, 0, -1 }));
}

TEST(DisplayTags, RemoveObjectVersions)
{
    // removeObject1 writes character 12 at depth 3; remove writes only depth 4, so the second has
    // no character.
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
    // Built directly rather than through firstFrameTags, since this read is meant to note errors.
    MovieBuilder builder;
    builder.rawTag(swfbuilder::tag::PlaceObject3, unknownFilter);
    builder.rawTag(swfbuilder::tag::PlaceObject2, unterminatedName);
    builder.rawTag(swfbuilder::tag::PlaceObject2, missingMatrix);
    builder.remove(1);
    Movie movie = readOk(builder.build());
    // One error for each dropped tag, in tag order, each naming the tag kind and the part that
    // failed.
    ASSERT_EQ(movie.tagErrors.size(), 3u);
    EXPECT_EQ(movie.tagErrors[0], "PlaceObject3: filter list: unknown filter 9");
    EXPECT_EQ(movie.tagErrors[1], "PlaceObject2: name without terminating NUL before end of tag");
    EXPECT_EQ(movie.tagErrors[2], "PlaceObject2: matrix past end of tag");
    ASSERT_EQ(movie.timeline.frames.size(), 1u);
    // Only the well-formed removal reaches the frame.
    ASSERT_EQ(movie.timeline.frames[0].tags.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<RemoveObject>(movie.timeline.frames[0].tags.at(0)));
}

} // namespace
} // namespace swf::test
