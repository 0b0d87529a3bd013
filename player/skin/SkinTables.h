#pragma once

#include "player/window/frmPlayer.h"

namespace vantor::skin {

// Which rectangle of a skin picture becomes which piece of the window.
struct PieceCut {
    platform::Image* PlayerWindow::*piece;
    int left;
    int top;
    int width;
    int height;
};

inline constexpr char ControlBarFile[] = "controlbar.png";
inline constexpr PieceCut ControlBarCuts[] = {
    { &PlayerWindow::imgLeft, 0, 0, 134, 64 },
    { &PlayerWindow::imgMid, 134, 0, 100, 40 },
    { &PlayerWindow::imgRite, 234, 0, 38, 40 },
};

inline constexpr char SidebarFile[] = "sidebar.png";
inline constexpr PieceCut SidebarCuts[] = {
    { &PlayerWindow::imgTop, 0, 0, 64, 16 },
    { &PlayerWindow::imgBase, 0, 16, 64, 184 },
    { &PlayerWindow::imgBotm, 0, 200, 64, 64 },
};

inline constexpr char ProgressFile[] = "progress.png";

// A transport button: its pressed and released pictures are laid over the
// piece beneath it at (x, y), where the button itself sits; the pressed one
// goes to ButtonPics[pressedIndex], the released one to the next index.
struct ButtonSkin {
    platform::Image* PlayerWindow::*button;
    const char* pressedFile;
    const char* releasedFile;
    platform::Image* PlayerWindow::*beneath;
    int x;
    int y;
    int pressedIndex;
    // The size an empty skin gives the button, so that it can still be pressed.
    int emptyWidth;
    int emptyHeight;
};

inline constexpr ButtonSkin Buttons[] = {
    { &PlayerWindow::imgPlay, "play_down.png", "play_up.png", &PlayerWindow::imgLeft, 9, 14, 0, 36, 36 },
    { &PlayerWindow::imgStop, "stop_down.png", "stop_up.png", &PlayerWindow::imgLeft, 51, 13, 2, 36, 36 },
    { &PlayerWindow::imgRwd, "rwd_down.png", "rwd_up.png", &PlayerWindow::imgLeft, 100, 8, 4, 28, 28 },
    { &PlayerWindow::imgFFwd, "ffwd_down.png", "ffwd_up.png", &PlayerWindow::imgRite, 13, 8, 6, 22, 28 },
};

} // namespace vantor::skin
