#pragma once

#include <cstdint>

namespace vantor {

struct ClientSize {
    int64_t width;
    int64_t height;
};

// The client area that shows a movie frame of width x height pixels at
// percentage per cent with the shown bars: controls high below it, sidebar
// wide beside it. The movie part goes through twips as the window sizing
// does: formed in 64 bits, kept as a single-precision value and mapped to
// whole pixels with halves to even (301 high at 50 % is 2257.5 twips: 150).
ClientSize ZoomClientSize(int64_t width, int64_t height, int32_t percentage, int64_t controls, int64_t sidebar);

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
// text clear of the buttons) with the bar's height when it is shown, the sidebar's width and end pieces when it is
// shown, and never less than one pixel each way, since a window of no size
// is not shown at all.
ClientSize MinimumClientSize(const SkinExtent& skin, bool controlsShown, bool sidebarShown);

} // namespace vantor
