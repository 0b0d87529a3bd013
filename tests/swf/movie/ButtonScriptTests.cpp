// Buttons as script objects (handlers, properties, enabled, the cursor and
// track as menu set by scripts) and clips that act as buttons.
#include "PlayedMovie.h"

#include <gtest/gtest.h>

using namespace swftest;
using swfbuilder::ActionBuilder;
using swfbuilder::ButtonBuilder;
using swfbuilder::MovieBuilder;
using swfbuilder::Placement;
using swfbuilder::SpriteBuilder;
namespace state = swfbuilder::buttonState;

namespace {

using Lines = std::vector<std::string>;

constexpr swf::Rgba red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, blue { 0, 0, 255, 255 },
    white { 255, 255, 255, 255 };

ActionBuilder say(const std::string& text)
{
    return ActionBuilder().push(text).trace();
}

// target.name = function () { body }
ActionBuilder& setHandler(ActionBuilder& a, const std::string& target, const std::string& name,
    const ActionBuilder& body)
{
    return a.push(target).getVariable().push(name).defineFunction("", {}, body).setMember();
}

// trace(target.member)
ActionBuilder& traceMember(ActionBuilder& a, const std::string& target, const std::string& member)
{
    return a.push(target).getVariable().push(member).getMember().trace();
}

// target.member = value
template <typename V>
ActionBuilder& setMember(ActionBuilder& a, const std::string& target, const std::string& member, V value)
{
    return a.push(target).getVariable().push(member).push(value).setMember();
}

ActionBuilder& setFlag(ActionBuilder& a, const std::string& target, const std::string& member, bool value)
{
    return a.push(target).getVariable().push(member).pushBool(value).setMember();
}

const char* const handlerNames[] = { "onRollOver", "onRollOut", "onPress", "onRelease", "onReleaseOutside",
    "onDragOver", "onDragOut" };

// Every handler of the instance traces the instance's name and its own.
ActionBuilder& traceEveryHandler(ActionBuilder& a, const std::string& target)
{
    for (const char* name : handlerNames) {
        ActionBuilder body;
        body.push("this").getVariable().push("_name").getMember().push(std::string(" ") + name).add2().trace();
        setHandler(a, target, name, body);
    }
    return a;
}

// 200 x 100: shapes 1-3 are 50 x 50 squares in red, green and blue; a
// button of up red, over green, down blue is defined as 10.
MovieBuilder stage()
{
    MovieBuilder movie;
    movie.frameSize(200, 100).backgroundColor(white);
    movie.defineShape(1, swftest::rectangle(0, 0, 50, 50, red))
        .defineShape(2, swftest::rectangle(0, 0, 50, 50, green))
        .defineShape(3, swftest::rectangle(0, 0, 50, 50, blue));
    ButtonBuilder button;
    button.record(state::Up | state::Hit, 1, 1).record(state::Over, 2, 1).record(state::Down, 3, 1);
    movie.defineButton(10, button);
    return movie;
}

Placement named(const std::string& name, double x, double y)
{
    Placement placement = Placement::at(x, y);
    placement.name = name;
    return placement;
}

void expectColour(const QColor& actual, const swf::Rgba& expected)
{
    EXPECT_NEAR(actual.red(), expected.r, 3);
    EXPECT_NEAR(actual.green(), expected.g, 3);
    EXPECT_NEAR(actual.blue(), expected.b, 3);
}

TEST(ButtonObjects, HandlersSetByScriptsFollowTheMouse)
{
    MovieBuilder movie = stage();
    movie.place(10, 1, named("btn", 0, 0));
    ActionBuilder a;
    traceEveryHandler(a, "btn");
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.click(25, 25);
    played.press();
    played.move(100, 50);
    played.move(25, 25);
    played.move(100, 50);
    played.release();
    EXPECT_EQ(played.takeTraces(),
        (Lines { "btn onRollOver", "btn onPress", "btn onRelease", "btn onPress", "btn onDragOut", "btn onDragOver",
            "btn onDragOut", "btn onReleaseOutside" }));
}

TEST(ButtonObjects, ButtonActionsRunBeforeTheHandler)
{
    MovieBuilder movie = stage();
    ButtonBuilder withActions;
    withActions.record(state::Up | state::Hit, 1, 1).action(swfbuilder::buttonCondition::Release, say("action"));
    movie.defineButton(11, withActions).place(11, 1, named("btn", 0, 0));
    ActionBuilder a;
    setHandler(a, "btn", "onRelease", say("handler"));
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.click(25, 25);
    EXPECT_EQ(played.takeTraces(), (Lines { "action", "handler" }));
}

TEST(ButtonObjects, TheClassAndItsProperties)
{
    MovieBuilder movie = stage();
    SpriteBuilder holder;
    holder.place(10, 3, named("inner", 0, 0)).showFrame();
    movie.defineSprite(20, holder);
    movie.place(10, 1, named("btn", 10, 20)).place(20, 2, named("box", 0, 60));
    ActionBuilder a;
    a.push("btn").getVariable().push("Button").getVariable().instanceOf().trace();
    for (const char* property : { "_x", "_y", "_xscale", "_width", "_height", "_alpha", "_visible", "_name", "_target",
             "enabled", "useHandCursor", "trackAsMenu" })
        traceMember(a, "btn", property);
    a.push(0).push("btn").getVariable().push("getDepth").callMethod().trace();
    a.push("btn").getVariable().push("_parent").getMember().push("_root").getVariable().strictEquals().trace();
    traceMember(a, "box.inner", "_target");
    // Writes go through to the instance.
    setMember(a, "btn", "_x", 100.0);
    setMember(a, "btn", "_xscale", 50.0);
    setMember(a, "btn", "_name", "renamed");
    traceMember(a, "renamed", "_x");
    traceMember(a, "renamed", "_width");
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    EXPECT_EQ(played.takeTraces(),
        (Lines { "true", "10", "20", "100", "50", "50", "100", "true", "btn", "/btn", "true", "true", "false",
            "-16383", "true", "/box/inner", "100", "25" }));
    // Moved by the script: the square now stands from x 100 to 125.
    expectColour(played.pixel(110, 40), red);
    expectColour(played.pixel(20, 40), white);
}

TEST(ButtonObjects, EnabledFalseIgnoresTheMouse)
{
    MovieBuilder movie = stage();
    movie.place(10, 1, named("btn", 0, 0));
    ActionBuilder a;
    traceEveryHandler(a, "btn");
    setFlag(a, "btn", "enabled", false);
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.click(25, 25);
    EXPECT_TRUE(played.takeTraces().empty());
    expectColour(played.pixel(25, 25), red);
    EXPECT_FALSE(played.player.handCursor());
}

TEST(ButtonObjects, UseHandCursorFalseKeepsTheArrow)
{
    MovieBuilder movie = stage();
    movie.place(10, 1, named("btn", 0, 0)).place(10, 2, named("other", 100, 0));
    ActionBuilder a;
    setFlag(a, "btn", "useHandCursor", false);
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.move(25, 25);
    EXPECT_FALSE(played.player.handCursor());
    played.move(125, 25);
    EXPECT_TRUE(played.player.handCursor());
}

TEST(ButtonObjects, TrackAsMenuSetByAScriptTakesAPressBegunElsewhere)
{
    MovieBuilder movie = stage();
    movie.place(10, 1, named("menu", 100, 0));
    ActionBuilder a;
    traceEveryHandler(a, "menu");
    setFlag(a, "menu", "trackAsMenu", true);
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.move(25, 75);
    played.press();
    played.move(125, 25);
    played.release();
    EXPECT_EQ(played.takeTraces(), (Lines { "menu onDragOver", "menu onRelease" }));
}

// A clip of three frames labelled _up, _over and _down showing red, green
// and blue; its first frame stops it.
SpriteBuilder labelledClip()
{
    SpriteBuilder clip;
    clip.place(1, 1).label("_up").doAction(ActionBuilder().stop()).showFrame();
    clip.replace(2, 1).label("_over").showFrame();
    clip.replace(3, 1).label("_down").showFrame();
    return clip;
}

struct ClipButtonCase {
    const char* name;
    bool enabled;
    Lines traces;
    // The clip's colour after: moving over, pressing, releasing, moving off.
    std::vector<swf::Rgba> looks;
};

class ClipsAsButtons : public testing::TestWithParam<ClipButtonCase> { };

TEST_P(ClipsAsButtons, LabelledFramesFollowTheMouse)
{
    MovieBuilder movie = stage();
    movie.defineSprite(20, labelledClip()).place(20, 1, named("clip", 0, 0));
    ActionBuilder a;
    traceEveryHandler(a, "clip");
    setFlag(a, "clip", "enabled", GetParam().enabled);
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    std::vector<QColor> looks;
    played.move(25, 25);
    looks.push_back(played.pixel(25, 25));
    played.press();
    looks.push_back(played.pixel(25, 25));
    played.release();
    looks.push_back(played.pixel(25, 25));
    played.move(150, 50);
    looks.push_back(played.pixel(25, 25));
    EXPECT_EQ(played.takeTraces(), GetParam().traces);
    ASSERT_EQ(looks.size(), GetParam().looks.size());
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        expectColour(looks[i], GetParam().looks[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(ButtonObjects, ClipsAsButtons,
    testing::Values(ClipButtonCase { "Enabled", true,
                        { "clip onRollOver", "clip onPress", "clip onRelease", "clip onRollOut" },
                        { green, blue, green, red } },
        ClipButtonCase { "Disabled", false, {}, { red, red, red, red } }),
    [](const testing::TestParamInfo<ClipButtonCase>& info) { return std::string(info.param.name); });

TEST(ButtonObjects, AHitAreaTakesTheMouseForTheClip)
{
    MovieBuilder movie = stage();
    movie.defineSprite(20, labelledClip()).place(20, 1, named("clip", 0, 0)).place(20, 2, named("area", 100, 0));
    ActionBuilder a;
    setHandler(a, "clip", "onRelease", say("release"));
    a.push("clip").getVariable().push("hitArea").push("area").getVariable().setMember();
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.click(25, 25);
    EXPECT_TRUE(played.takeTraces().empty());
    played.click(125, 25);
    EXPECT_EQ(played.takeTraces(), (Lines { "release" }));
    expectColour(played.pixel(25, 25), green); // the clip, not its hit area, shows _over
    expectColour(played.pixel(125, 25), red);
}

TEST(ButtonObjects, AClipWithoutLabelsStaysOnItsFrame)
{
    MovieBuilder movie = stage();
    SpriteBuilder plain;
    plain.place(1, 1).doAction(ActionBuilder().stop()).showFrame().replace(2, 1).showFrame();
    movie.defineSprite(20, plain).place(20, 1, named("clip", 0, 0));
    ActionBuilder a;
    setHandler(a, "clip", "onPress", say("press"));
    movie.doAction(a.stop()).showFrame();
    PlayedMovie played(movie);
    played.move(25, 25);
    played.press();
    expectColour(played.pixel(25, 25), red);
    EXPECT_EQ(played.takeTraces(), (Lines { "press" }));
}

} // namespace
