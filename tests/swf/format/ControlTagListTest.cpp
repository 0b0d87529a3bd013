/*
 * Checks ControlTagList, a list of ControlTag variants for one frame. Tags pushed one by one must
 * come back equal and in order, both through iteration and through at(), which throws
 * std::out_of_range past the end. edgeTags puts placements and removals at the limits of their
 * fields among tags of other kinds, so every kind of storage the list uses appears in one frame.
 * Further tests check that a reference taken during a walk is still valid after it, and that
 * takeExact moves everything out and leaves an empty list ready for the next frame.
 */
#include "swf/format/ControlTagList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace swf {
namespace {

// A placement with only its depth set; every other field stays at its default.
PlaceObject placement(uint16_t depth)
{
    PlaceObject place;
    place.depth = depth;
    return place;
}

// Every field a placement keeps, so that two can be compared whole.
void expectSamePlacement(const PlaceObject& read, const PlaceObject& written)
{
    EXPECT_EQ(read.depth, written.depth);
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.move, written.move);
    EXPECT_EQ(read.characterId(), written.characterId());
    EXPECT_EQ(read.ratio(), written.ratio());
    ASSERT_EQ(read.fixedMatrix() != nullptr, written.fixedMatrix() != nullptr);
    if (written.fixedMatrix()) {
        EXPECT_EQ(*read.fixedMatrix(), *written.fixedMatrix());
    }
    ASSERT_EQ(read.fixedColorTransform() != nullptr, written.fixedColorTransform() != nullptr);
    if (written.fixedColorTransform()) {
        EXPECT_EQ(*read.fixedColorTransform(), *written.fixedColorTransform());
    }
    EXPECT_EQ(read.hasExtras(), written.hasExtras());
    EXPECT_EQ(read.extras().name, written.extras().name);
    EXPECT_EQ(read.extras().clipDepth, written.extras().clipDepth);
}

void expectSameTag(const ControlTag& read, const ControlTag& written)
{
    // Equal variant indexes are asserted first, so each std::get on read matches the written kind;
    // the final branch handles SoundStreamBlock, the only other kind edgeTags writes, and pointer
    // members are compared as stored.
    ASSERT_EQ(read.index(), written.index());
    if (const auto* place = std::get_if<PlaceObject>(&written)) {
        expectSamePlacement(std::get<PlaceObject>(read), *place);
    } else if (const auto* remove = std::get_if<RemoveObject>(&written)) {
        EXPECT_EQ(std::get<RemoveObject>(read).depth, remove->depth);
        EXPECT_EQ(std::get<RemoveObject>(read).characterId, remove->characterId);
    } else if (const auto* background = std::get_if<SetBackgroundColor>(&written)) {
        EXPECT_EQ(std::get<SetBackgroundColor>(read).color, background->color);
    } else if (const auto* action = std::get_if<DoAction>(&written)) {
        EXPECT_EQ(std::get<DoAction>(read).actions, action->actions);
    } else if (const auto* init = std::get_if<InitAction>(&written)) {
        EXPECT_EQ(std::get<InitAction>(read).spriteId, init->spriteId);
        EXPECT_EQ(std::get<InitAction>(read).actions, init->actions);
    } else if (const auto* sound = std::get_if<StartSoundTag>(&written)) {
        EXPECT_EQ(std::get<StartSoundTag>(read).sound, sound->sound);
    } else {
        EXPECT_EQ(std::get<SoundStreamBlock>(read).data, std::get<SoundStreamBlock>(written).data);
    }
}

// Tags at the limits of each field the list packs, mixed with tags it keeps
// whole, in one frame.
std::vector<ControlTag> edgeTags()
{
    std::vector<ControlTag> tags;
    tags.push_back(placement(0)); // nothing but the depth
    PlaceObject full = placement(65535);
    // full has every field present at its largest value: depth, character and ratio at 65535,
    // matrix terms at the int32 limits and transform terms at the int16 limits.
    full.version = 3;
    full.move = true;
    full.setCharacterId(65535);
    full.setRatio(65535);
    full.setFixedMatrix({ INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX });
    full.setFixedColorTransform({ INT16_MAX, INT16_MIN, 0, -1, INT16_MIN, INT16_MAX, 1, -256 });
    tags.push_back(full);
    PlaceObject zeros = placement(1);
    zeros.version = 2;
    // Character 0 and ratio 0 must read back as present, not as absent.
    zeros.setCharacterId(0);
    zeros.setRatio(0);
    // Absent and identity differ: a matrix of the identity is still carried.
    zeros.setFixedMatrix({});
    zeros.setFixedColorTransform({});
    tags.push_back(zeros);
    PlaceObject moved = placement(300);
    moved.move = true;
    // 1 << 16 is a scale of 1 in 16.16 fixed point; the translation is -20 and 7999.
    moved.setFixedMatrix({ 1 << 16, 0, 0, 1 << 16, -20, 7999 });
    tags.push_back(moved);
    PlaceObject named = placement(5);
    named.version = 2;
    named.setCharacterId(9);
    // named is the only tag here whose extras are set, through editExtras.
    named.editExtras().name = "hero";
    named.editExtras().clipDepth = 12;
    tags.push_back(named);
    // Removals with the character id absent, at 65535 and at 0, so an absent id and id 0 stay
    // distinct.
    tags.push_back(RemoveObject { 0, std::nullopt });
    tags.push_back(RemoveObject { 65535, uint16_t(65535) });
    tags.push_back(RemoveObject { 128, uint16_t(0) });
    tags.push_back(SetBackgroundColor { Rgba { 0, 128, 255, 0 } });
    tags.push_back(DoAction { std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t> { 0x07, 0 }) });
    // An InitAction for sprite 65535 with an empty action buffer.
    tags.push_back(InitAction { 65535, std::make_shared<const std::vector<uint8_t>>() });
    tags.push_back(StartSoundTag { std::make_shared<const StartSound>() });
    tags.push_back(SoundStreamBlock { std::make_shared<const std::vector<uint8_t>>(3, uint8_t(1)) });
    tags.push_back(placement(2)); // a packed tag after the kept ones
    return tags;
}

TEST(ControlTagList, GivesBackEveryTagAsWrittenInOrder)
{
    const std::vector<ControlTag> written = edgeTags();
    ControlTagList list;
    for (const ControlTag& tag : written)
        list.push_back(tag);
    ASSERT_EQ(list.size(), written.size());
    size_t index = 0;
    for (const ControlTag& tag : list) {
        SCOPED_TRACE("tag " + std::to_string(index));
        // The index is bounded inside the loop so an iterator that runs past size() fails at once
        // instead of indexing past written.
        ASSERT_LT(index, written.size());
        expectSameTag(tag, written[index]);
        ++index;
    }
    EXPECT_EQ(index, written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(i));
        // at(i) must agree with the walk at every position, not only the first.
        expectSameTag(list.at(i), written[i]);
    }
    EXPECT_THROW(list.at(written.size()), std::out_of_range);
}

TEST(ControlTagList, KeptTagsStayWhereTheyAreWhileTheListIsWalked)
{
    // Sound streaming holds a pointer to a frame's block past the walk.
    ControlTagList list;
    list.push_back(placement(1));
    list.push_back(SoundStreamBlock { std::make_shared<const std::vector<uint8_t>>(4, uint8_t(9)) });
    list.push_back(placement(2));
    const SoundStreamBlock* block = nullptr;
    for (const ControlTag& tag : list) {
        // found points at the tag the iterator yields; block is read after the loop, which is
        // valid only if dereferencing gives a reference to a stored tag rather than a temporary.
        if (const auto* found = std::get_if<SoundStreamBlock>(&tag))
            block = found;
    }
    ASSERT_TRUE(block);
    EXPECT_EQ(*block->data, std::vector<uint8_t>(4, 9));
}

TEST(ControlTagList, TakingTheTagsLeavesAnEmptyListThatReadsAFreshFrame)
{
    ControlTagList building;
    for (const ControlTag& tag : edgeTags())
        building.push_back(tag);
    // takeExact moves the tags out, leaving building empty with begin equal to end.
    const ControlTagList first = building.takeExact();
    EXPECT_TRUE(building.empty());
    EXPECT_EQ(building.begin(), building.end());
    EXPECT_EQ(first.size(), edgeTags().size());

    // The emptied list is filled again like a fresh frame; DoAction {} with no action buffer is
    // kept as it is.
    building.push_back(RemoveObject { 4, std::nullopt });
    building.push_back(DoAction {});
    const ControlTagList second = building.takeExact();
    ASSERT_EQ(second.size(), 2u);
    expectSameTag(second.at(0), RemoveObject { 4, std::nullopt });
    expectSameTag(second.at(1), DoAction {});
    // The first frame's tags are untouched by the second's.
    const std::vector<ControlTag> written = edgeTags();
    // The first frame's last tag, the placement at depth 2 after the kept tags, still reads back
    // after the second frame was built.
    expectSameTag(first.at(written.size() - 1), written.back());

    // A default-constructed list is also empty with begin equal to end.
    const ControlTagList none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());
}

} // namespace
} // namespace swf
