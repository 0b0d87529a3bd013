#pragma once

#include <cstdint>

namespace vantor {

struct ClientSize {
    int64_t width;
    int64_t height;
};

// What the skin's pieces need to fit side by side, in pixels.
struct SkinExtent {
    int leftPiece; // width of the control bar's left piece
    int middlePiece; // width the skin's picture gives the middle piece
    int rightPiece; // width of the control bar's right piece
    int bar; // height of the control bar
    int sidebarWidth;
    int sidebarEnds; // height of the sidebar's top and bottom pieces together
};

// The smallest client area the window takes: the control bar's three pieces
// side by side as the skin's picture has them (the middle one holds the status
// text clear of the buttons) with the bar's height when it is shown, the
// sidebar's width and end pieces when it is shown, and never less than one
// pixel each way, since a window of no size is not shown at all.
ClientSize MinimumClientSize(const SkinExtent& skin, bool controlsShown, bool sidebarShown);

} // namespace vantor
