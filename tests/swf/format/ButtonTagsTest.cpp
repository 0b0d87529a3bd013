// DefineButton, DefineButton2, DefineButtonCxform, clip actions and
// DoInitAction as read from the file, and what damage does to them.
#include "ReadHelpers.h"

namespace swf::test {
namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::ButtonBuilder;
using swfbuilder::ClipAction;
using swfbuilder::MovieBuilder;
using swfbuilder::Placement;
namespace state = swfbuilder::buttonState;
namespace when = swfbuilder::buttonCondition;

// Gives what characterOf finds for id as a ButtonDefinition; the tests test it for truth before
// dereferencing it and take a false result to mean that no such button is in the read movie.
auto buttonOf(const Movie& movie, uint16_t id)
{
    return characterOf<ButtonDefinition>(movie, id);
}

// The bytes an ActionBuilder writes, compared with the action bytes the reader keeps behind each
// record's actions pointer.
std::vector<uint8_t> bytesOf(const ActionBuilder& actions)
{
    return actions.bytes();
}

TEST(ButtonTags, DefineButton2RecordsAndConditions)
{
    ButtonBuilder button;
    button.trackAsMenu();
    ColorTransform half { 0.5, 0.5, 0.5, 1, 0, 0, 0, 0 };
    button.record(state::Up | state::Over, 5, 3, Matrix { 1, 0, 0, 1, 200, -40 }, half);
    // A record with a blend mode (0x20) and an empty filter list (0x10)
    // after its colour transform.
    button.rawRecord(0x30 | state::Hit, 6, 4, { 0, 3 }); // no filters; multiply
    // The builder's Release and MenuDragOut conditions come back as the reader's OverDownToOverUp
    // and OverDownToIdle, as asserted below.
    button.action(when::Release | when::MenuDragOut, ActionBuilder().play());
    // Conditions 0 with key 'x': the key code is read back apart from the condition flags.
    button.action(0, ActionBuilder().stop(), 'x');
    MovieBuilder movie;
    movie.defineButton(9, button);
    Movie read = readOk(movie.build());
    // The message operand prints the first tag error only when there is one, so a failure names
    // the note that caused it.
    EXPECT_TRUE(read.tagErrors.empty()) << (read.tagErrors.empty() ? "" : read.tagErrors[0]);
    auto definition = buttonOf(read, 9);
    ASSERT_TRUE(definition);
    EXPECT_TRUE(definition->trackAsMenu);
    ASSERT_EQ(definition->records.size(), 2u);
    // Records come back in written order: the Up and Over record first, the Hit record with its
    // blend mode second.
    const ButtonRecord& up = definition->records[0];
    EXPECT_TRUE(up.shownIn(ButtonState::Up) && up.shownIn(ButtonState::Over) && !up.shownIn(ButtonState::HitTest));
    EXPECT_EQ(up.characterId, 5);
    EXPECT_EQ(up.depth, 3);
    EXPECT_EQ(up.matrix.tx, 200);
    EXPECT_EQ(up.colorTransform.rMul, 0.5);
    const ButtonRecord& hit = definition->records[1];
    EXPECT_TRUE(hit.shownIn(ButtonState::HitTest));
    EXPECT_EQ(hit.blendMode, std::optional<uint8_t>(3));
    // The filter list is kept as raw bytes, here only its single count byte, while the blend mode
    // becomes an optional value.
    EXPECT_EQ(hit.filterList, std::vector<uint8_t> { 0 });
    ASSERT_EQ(definition->actions.size(), 2u);
    EXPECT_EQ(definition->actions[0].conditions, ButtonCondition::OverDownToOverUp | ButtonCondition::OverDownToIdle);
    EXPECT_EQ(definition->actions[0].keyCode, 0);
    EXPECT_EQ(*definition->actions[0].actions, bytesOf(ActionBuilder().play()));
    EXPECT_EQ(definition->actions[1].keyCode, 'x');
    EXPECT_EQ(*definition->actions[1].actions, bytesOf(ActionBuilder().stop()));
}

TEST(ButtonTags, DefineButtonReleasesAndTakesItsColourTransform)
{
    ButtonBuilder button;
    button.version1().record(state::Up | state::Hit, 5, 1).record(state::Down, 6, 2);
    button.action(0, ActionBuilder().nextFrame());
    ColorTransform add { 1, 1, 1, 1, 10, 20, 30, 0 };
    swfbuilder::ByteWriter cxform;
    cxform.u16(9);
    // add leaves alpha at multiply 1 and add 0, so the comparison below holds whether or not the
    // written transform carries alpha terms.
    cxform.colorTransform(add, false);
    MovieBuilder movie;
    // Tag 23 is the DefineButtonCxform named in the error checked below; written after button 9 is
    // defined, its transform shows on record 1, the Down record.
    movie.defineButton(9, button).rawTag(23, cxform.take());
    // A transform for an unknown button is only noted as a tag error: readOk still succeeds and
    // button 9 is read whole.
    movie.rawTag(23, std::vector<uint8_t> { 77, 0, 0 }); // a button that does not exist
    Movie read = readOk(movie.build());
    auto definition = buttonOf(read, 9);
    ASSERT_TRUE(definition);
    EXPECT_FALSE(definition->trackAsMenu);
    ASSERT_EQ(definition->records.size(), 2u);
    EXPECT_EQ(definition->records[1].colorTransform, add);
    ASSERT_EQ(definition->actions.size(), 1u);
    // DefineButton's actions have no condition field, so the reader gives them OverDownToOverUp,
    // the release.
    EXPECT_EQ(definition->actions[0].conditions, ButtonCondition::OverDownToOverUp);
    EXPECT_EQ(*definition->actions[0].actions, bytesOf(ActionBuilder().nextFrame()));
    EXPECT_TRUE(hasErrorWith(read, "DefineButtonCxform: button 77 is not defined"));
}

TEST(ButtonTags, ButtonsWithoutHitStateOrActions)
{
    ButtonBuilder button;
    button.record(state::Up, 5, 1);
    MovieBuilder movie;
    movie.defineButton(9, button);
    Movie read = readOk(movie.build());
    auto definition = buttonOf(read, 9);
    ASSERT_TRUE(definition);
    // With a record only in the Up state nothing is in the hit-test state, so hasHitArea is false;
    // no action was added, so the list is empty.
    EXPECT_FALSE(definition->hasHitArea());
    EXPECT_TRUE(definition->actions.empty());
}

TEST(ButtonTags, EveryCutOfAButtonReadsOrIsNoted)
{
    ButtonBuilder button;
    button.record(state::Up | state::Hit, 5, 1, Matrix { 2, 0, 0, 2, 20, 20 });
    button.action(when::Press, ActionBuilder().play()).action(when::Release, ActionBuilder().stop());
    std::vector<uint8_t> body = button.tagBody(9);
    // Cuts inside the actions keep the button with what is left of them;
    // others drop it with a note.
    for (size_t length = 0; length < body.size(); ++length) {
        MovieBuilder movie;
        // Each prefix is tried, from the empty tag up to one byte short of the whole body, and the
        // cast gives the iterator a signed offset. Tag 34 is DefineButton2, as the error in the
        // next test shows. The check forbids only a silent loss: either button 9 survives or a tag
        // error says why.
        movie.rawTag(34, std::vector<uint8_t>(body.begin(), body.begin() + static_cast<long>(length)));
        Movie read = readOk(movie.build());
        auto definition = buttonOf(read, 9);
        EXPECT_TRUE(definition || !read.tagErrors.empty()) << "cut at " << length;
    }
}

TEST(ButtonTags, ActionOffsetOutsideTheTag)
{
    // One Up record and one Press action with no action bytes make a short body that still has an
    // action offset.
    std::vector<uint8_t> body = ButtonBuilder().record(state::Up, 5, 1).action(when::Press, ActionBuilder()).tagBody(9);
    // Bytes 3 and 4 follow the two-byte button id and the flags byte; in little-endian order they
    // give an offset of 0x7FFF, far past this short body.
    body[3] = 0xFF; // ActionOffset's low byte
    body[4] = 0x7F;
    MovieBuilder movie;
    movie.rawTag(34, body);
    Movie read = readOk(movie.build());
    // The whole button is dropped, not kept without its actions.
    EXPECT_FALSE(buttonOf(read, 9));
    EXPECT_TRUE(hasErrorWith(read, "DefineButton2: action offset"));
}

struct ClipActionCase {
    const char* name;
    uint8_t version;
};

class ClipActionsByVersion : public testing::TestWithParam<ClipActionCase> { };

TEST_P(ClipActionsByVersion, EventsKeysAndActions)
{
    const uint8_t version = GetParam().version;
    // The key-press handler is written only for version 6 and later; for version 5 only the first
    // two records exist and two handlers are expected.
    const uint32_t keyPress = version >= 6 ? ClipEvent::KeyPress : 0;
    std::vector<ClipAction> records { { ClipEvent::Load | ClipEvent::EnterFrame, ActionBuilder().play() },
        { ClipEvent::Release, ActionBuilder().stop() } };
    if (keyPress)
        records.push_back({ keyPress, ActionBuilder().nextFrame(), 200 });
    Placement placement;
    // The version goes to the builder so the records are written in the layout that version reads;
    // the width of the event flags differs between versions 5 and 6.
    placement.clipActions = swfbuilder::clipActions(records, version);
    MovieBuilder movie;
    movie.version(version).place(1, 1, placement);
    auto frames = readOk(movie.build()).timeline.frames;
    ASSERT_FALSE(frames.empty());
    // A copy of frame 0's first control tag; std::get below throws, failing the test, when it is
    // not a PlaceObject.
    const ControlTag tag = frames[0].tags.at(0);
    const auto& place = std::get<PlaceObject>(tag);
    // clipEvents is the parsed form of the placement's clip actions and must be present before it
    // is dereferenced.
    ASSERT_TRUE(place.extras().clipEvents);
    const ClipEventHandlers& handlers = *place.extras().clipEvents;
    ASSERT_EQ(handlers.size(), keyPress ? 3u : 2u);
    EXPECT_EQ(handlers[0].events, ClipEvent::Load | ClipEvent::EnterFrame);
    EXPECT_EQ(*handlers[0].actions, bytesOf(ActionBuilder().play()));
    EXPECT_EQ(handlers[1].events, ClipEvent::Release);
    if (keyPress) {
        // A key code beyond the table is kept; no key ever matches it.
        EXPECT_EQ(handlers[2].keyCode, 200);
        EXPECT_EQ(*handlers[2].actions, bytesOf(ActionBuilder().nextFrame()));
    }
}

INSTANTIATE_TEST_SUITE_P(ButtonTags, ClipActionsByVersion,
    testing::Values(ClipActionCase { "Swf5", 5 }, ClipActionCase { "Swf6", 6 }, ClipActionCase { "Swf8", 8 }),
    [](const testing::TestParamInfo<ClipActionCase>& info) { return std::string(info.param.name); });

TEST(ButtonTags, DamagedClipActionsLeaveThePlacement)
{
    Placement placement;
    placement.clipActions = swfbuilder::clipActions({ { ClipEvent::Load, ActionBuilder().play() } });
    // Dropping the last six bytes ends the clip action data early, so parsing it fails part way.
    placement.clipActions.resize(placement.clipActions.size() - 6);
    MovieBuilder movie;
    movie.place(1, 1, placement);
    Movie read = readOk(movie.build());
    ASSERT_FALSE(read.timeline.frames.empty());
    const ControlTag tag = read.timeline.frames[0].tags.at(0);
    const auto& place = std::get<PlaceObject>(tag);
    // The failure removes only the parsed clip events: the placement stays in the frame with
    // character 1, and the note names the tag and the part that failed.
    EXPECT_FALSE(place.extras().clipEvents);
    EXPECT_EQ(place.characterId(), std::optional<uint16_t>(1));
    EXPECT_TRUE(hasErrorWith(read, "PlaceObject2: clip actions:"));
}

TEST(ButtonTags, DoInitActionJoinsItsFrame)
{
    MovieBuilder movie;
    // The init action for sprite 20 is written before the frame's ShowFrame, so it is read as
    // frame 0's first control tag.
    movie.initAction(20, ActionBuilder().play()).showFrame();
    Movie read = readOk(movie.build());
    ASSERT_FALSE(read.timeline.frames.empty());
    const ControlTag tag = read.timeline.frames[0].tags.at(0);
    const auto* init = std::get_if<InitAction>(&tag);
    ASSERT_TRUE(init);
    EXPECT_EQ(init->spriteId, 20);
    EXPECT_EQ(*init->actions, bytesOf(ActionBuilder().play()));
}

} // namespace
} // namespace swf::test
