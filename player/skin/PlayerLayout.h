#pragma once

#include <QRect>
#include <QSize>

namespace vantor {

// Where the movie area, the control bar and the sidebar's stretching pieces
// go. The steps run in the design's order, and a step whose size would come
// out negative is skipped, keeping what the previous layout gave. The
// sidebar's pieces follow the sidebar height this layout gives, so one run
// settles them and a second run for the same inputs changes nothing.
struct PlayerLayout {
    QRect movie;
    QRect controls; // picControls, in the client area
    int sidebarHeight = 0; // picSidebar (its left and top are fixed)
    int baseHeight = 0; // imgBase, inside the sidebar
    int bottomTop = 0; // imgBotm's top, inside the sidebar
    int middleWidth = 0; // imgMid, inside the control bar
    int rightLeft = 0; // imgRite's left, inside the control bar
    int fastForwardLeft = 0; // imgFFwd's left, inside the control bar
    int timeWidth = 0; // lblTime

    bool operator==(const PlayerLayout&) const = default;
};

// What the layout is worked out from: the client size, the two display
// switches and the skin pieces' sizes.
struct LayoutInputs {
    QSize client;
    bool controlsShown = true;
    bool sidebarShown = false;
    int sidebarWidth = 0;
    int barHeight = 0;
    int leftWidth = 0; // imgLeft
    int rightWidth = 0; // imgRite
    int baseTop = 0; // imgBase's top inside the sidebar
    int bottomHeight = 0; // imgBotm
};

// The fast-forward button's place on the right piece, as the skin draws it.
inline constexpr int FastForwardOnRightPiece = 13;

// The layout for inputs, starting from previous (what the window shows now).
PlayerLayout LayOut(const LayoutInputs& inputs, const PlayerLayout& previous);

} // namespace vantor
