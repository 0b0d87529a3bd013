#pragma once

#include "player/skin/Skin.h"

namespace vantor::skin {

// Which rectangle of a skin picture becomes which piece of the window.
struct PieceCut {
    SkinPiece piece;
    int left;
    int top;
    int width;
    int height;
};

inline constexpr char ControlBarFile[] = "controlbar.png";
inline constexpr PieceCut ControlBarCuts[] = {
    { SkinPiece::Left, 0, 0, 134, 64 },
    { SkinPiece::Middle, 134, 0, 100, 40 },
    { SkinPiece::Right, 234, 0, 38, 40 },
};

inline constexpr char SidebarFile[] = "sidebar.png";
inline constexpr PieceCut SidebarCuts[] = {
    { SkinPiece::Top, 0, 0, 64, 16 },
    { SkinPiece::Base, 0, 16, 64, 184 },
    { SkinPiece::Bottom, 0, 200, 64, 64 },
};

inline constexpr char ProgressFile[] = "progress.png";

// A transport button: its pressed and released pictures are laid over the
// piece beneath it at (x, y), where the button itself sits; the pressed one
// goes to buttonPictures[pressedIndex], the released one to the next index.
struct ButtonSkin {
    SkinPiece button;
    const char* pressedFile;
    const char* releasedFile;
    SkinPiece beneath;
    int x;
    int y;
    int pressedIndex;
    // The size an empty skin gives the button, so that it can still be pressed.
    int emptyWidth;
    int emptyHeight;
};

inline constexpr ButtonSkin Buttons[] = {
    { SkinPiece::Play, "play_down.png", "play_up.png", SkinPiece::Left, 9, 14, 0, 36, 36 },
    { SkinPiece::Stop, "stop_down.png", "stop_up.png", SkinPiece::Left, 51, 13, 2, 36, 36 },
    { SkinPiece::Rewind, "rwd_down.png", "rwd_up.png", SkinPiece::Left, 100, 8, 4, 28, 28 },
    { SkinPiece::FastForward, "ffwd_down.png", "ffwd_up.png", SkinPiece::Right, 13, 8, 6, 22, 28 },
};

} // namespace vantor::skin
