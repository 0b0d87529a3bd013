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

TEST(LayOut, SidebarPiecesFollowThePreviousSidebarHeight)
{
    const LayoutInputs in = defaultSkin({544, 400}, true, true);
    const PlayerLayout first = LayOut(in, unlaidWindow());
    // The first layout still stretches the base piece to the height the
    // sidebar had before it.
    EXPECT_EQ(first.sidebarHeight, 400);
    EXPECT_EQ(first.bottomTop, 30 - 64);
    EXPECT_EQ(first.baseHeight, 184);

    const PlayerLayout second = LayOut(in, first);
    EXPECT_EQ(second.baseHeight, 400 - 16 - 64);
    EXPECT_EQ(second.bottomTop, 400 - 64);
    EXPECT_EQ(second.movie, first.movie);
    EXPECT_EQ(second.controls, first.controls);

    // Settled: a third layout changes nothing.
    const PlayerLayout third = LayOut(in, second);
    EXPECT_EQ(third.baseHeight, second.baseHeight);
    EXPECT_EQ(third.bottomTop, second.bottomTop);
}

} // namespace
