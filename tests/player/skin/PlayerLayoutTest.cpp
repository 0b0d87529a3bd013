#include "player/skin/PlayerLayout.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// The default skin's pieces: a 64-pixel sidebar, a 64-pixel bar with left
// and right pieces 134 and 38 wide, the sidebar's base piece 16 from its top
// and its bottom piece 64 high.
LayoutInputs defaultSkin(QSize client, bool controls, bool sidebar)
{
    LayoutInputs in;
    in.client = client;
    in.controlsShown = controls;
    in.sidebarShown = sidebar;
    in.sidebarWidth = 64;
    in.barHeight = 64;
    in.leftWidth = 134;
    in.rightWidth = 38;
    in.baseTop = 16;
    in.bottomHeight = 64;
    return in;
}

// What a freshly built window shows before its first layout.
PlayerLayout unlaidWindow()
{
    PlayerLayout shown;
    shown.movie = QRect(0, 0, 100, 30);
    shown.controls = QRect(0, 0, 100, 64);
    shown.sidebarHeight = 30;
    shown.baseHeight = 184;
    shown.bottomTop = 200;
    shown.middleWidth = 100;
    shown.rightLeft = 234;
    shown.fastForwardLeft = 13;
    shown.timeWidth = 50;
    return shown;
}

struct LayoutCase {
    const char* name;
    QSize client;
    bool controls;
    bool sidebar;
    QRect movie;
    QRect bar;
    int sidebarHeight;
    int middleWidth;
    int rightLeft;
    int timeWidth;
};

class LayOutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTest, PlacesMovieBarAndPieces)
{
    const LayoutCase& c = GetParam();
    const PlayerLayout layout = LayOut(defaultSkin(c.client, c.controls, c.sidebar), unlaidWindow());
    EXPECT_EQ(layout.movie, c.movie);
    EXPECT_EQ(layout.controls, c.bar);
    EXPECT_EQ(layout.sidebarHeight, c.sidebarHeight);
    EXPECT_EQ(layout.middleWidth, c.middleWidth);
    EXPECT_EQ(layout.rightLeft, c.rightLeft);
    EXPECT_EQ(layout.timeWidth, c.timeWidth);
    if (c.controls) {
        EXPECT_EQ(layout.fastForwardLeft, layout.rightLeft + FastForwardOnRightPiece);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, LayOutTest,
    ::testing::Values(
        // The bar below the movie, its middle piece stretched between the ends.
        LayoutCase{"BarOnly", {480, 368}, true, false, {0, 0, 480, 304}, {0, 304, 480, 64}, 368, 308, 442, 312},
        // The sidebar takes its width from the movie and the bar alike.
        LayoutCase{"BarAndSidebar", {544, 368}, true, true, {64, 0, 480, 304}, {64, 304, 480, 64}, 368, 308, 442, 312},
        // Without the bar the movie takes the whole height; the pieces keep
        // what they had, the sidebar reaches past the bottom.
        LayoutCase{"NoBar", {480, 300}, false, false, {0, 0, 480, 300}, {0, 300, 480, 64}, 364, 100, 234, 50},
        LayoutCase{"SidebarWithoutBar", {544, 300}, false, true, {64, 0, 480, 300}, {64, 300, 480, 64}, 364, 100, 234,
                   50},
        // A client lower than the bar: the movie keeps its height and the
        // bar sits below it; a middle piece that would be negative keeps its
        // width while the right piece follows the bar's end.
        LayoutCase{"LowerThanTheBar", {480, 40}, true, false, {0, 0, 480, 30}, {0, 30, 480, 64}, 40, 308, 442, 312},
        LayoutCase{"NarrowerThanTheEnds", {150, 368}, true, false, {0, 0, 150, 304}, {0, 304, 150, 64}, 368, 100, 112,
                   104}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The window as the start-up leaves it: 480 x 368, the bar shown, the sidebar
// hidden and its pieces as the skin cut them.
PlayerLayout startUpWindow()
{
    PlayerLayout shown;
    shown.movie = QRect(0, 0, 480, 304);
    shown.controls = QRect(0, 304, 480, 64);
    shown.sidebarHeight = 368;
    shown.baseHeight = 184;
    shown.bottomTop = 200;
    shown.middleWidth = 308;
    shown.rightLeft = 442;
    shown.fastForwardLeft = 455;
    shown.timeWidth = 312;
    return shown;
}

struct SettledCase {
    const char* name;
    QSize client;
    bool controls;
    bool sidebar;
    QRect movie;
    QRect bar;
    int sidebarHeight;
    int baseHeight;
    int bottomTop;
};

class OneRunTest : public ::testing::TestWithParam<SettledCase> {};

// A zoom lays the window out once: that one run gives what two runs gave
// when the sidebar's pieces followed the sidebar height of the run before.
TEST_P(OneRunTest, GivesTheSettledLayout)
{
    const SettledCase& c = GetParam();
    const LayoutInputs in = defaultSkin(c.client, c.controls, c.sidebar);
    const PlayerLayout once = LayOut(in, startUpWindow());
    EXPECT_EQ(once.movie, c.movie);
    EXPECT_EQ(once.controls, c.bar);
    EXPECT_EQ(once.sidebarHeight, c.sidebarHeight);
    EXPECT_EQ(once.baseHeight, c.baseHeight);
    EXPECT_EQ(once.bottomTop, c.bottomTop);
    EXPECT_EQ(LayOut(in, once), once);
}

// A 550 x 400 movie at 50, 100 and 200 per cent, the client sized by the zoom
// for each combination of the two switches.
INSTANTIATE_TEST_SUITE_P(
    ZoomLevels, OneRunTest,
    ::testing::Values(
        SettledCase{"Bar50", {275, 264}, true, false, {0, 0, 275, 200}, {0, 200, 275, 64}, 264, 184, 200},
        SettledCase{"Bar100", {550, 464}, true, false, {0, 0, 550, 400}, {0, 400, 550, 64}, 464, 184, 200},
        SettledCase{"Bar200", {1100, 864}, true, false, {0, 0, 1100, 800}, {0, 800, 1100, 64}, 864, 184, 200},
        SettledCase{"BarAndSidebar50", {339, 264}, true, true, {64, 0, 275, 200}, {64, 200, 275, 64}, 264, 184, 200},
        SettledCase{"BarAndSidebar100", {614, 464}, true, true, {64, 0, 550, 400}, {64, 400, 550, 64}, 464, 384, 400},
        SettledCase{"BarAndSidebar200", {1164, 864}, true, true, {64, 0, 1100, 800}, {64, 800, 1100, 64}, 864, 784,
                    800},
        // Without the bar the sidebar reaches 64 pixels past the bottom, and
        // its pieces with it.
        SettledCase{"Sidebar50", {339, 200}, false, true, {64, 0, 275, 200}, {64, 200, 275, 64}, 264, 184, 200},
        SettledCase{"Sidebar100", {614, 400}, false, true, {64, 0, 550, 400}, {64, 400, 550, 64}, 464, 384, 400},
        SettledCase{"Sidebar200", {1164, 800}, false, true, {64, 0, 1100, 800}, {64, 800, 1100, 64}, 864, 784, 800},
        // A hidden sidebar's pieces keep their places.
        SettledCase{"Nothing50", {275, 200}, false, false, {0, 0, 275, 200}, {0, 200, 275, 64}, 264, 184, 200},
        SettledCase{"Nothing100", {550, 400}, false, false, {0, 0, 550, 400}, {0, 400, 550, 64}, 464, 184, 200},
        SettledCase{"Nothing200", {1100, 800}, false, false, {0, 0, 1100, 800}, {0, 800, 1100, 64}, 864, 184, 200}),
    [](const ::testing::TestParamInfo<SettledCase>& info) { return std::string(info.param.name); });

} // namespace
