// The pictures of a skin and the about box's logo, each drawn from scratch.
#pragma once

#include "tools/make-skins/SkinLayout.h"
#include "tools/make-skins/SkinStyle.h"

#include <QImage>

#include <iterator>

namespace skins {

// "controlbar.png": the left, middle and right pieces side by side.
QImage drawControlBar(const SkinStyle& style);
// "progress.png": the fill of the time display, stretched sideways.
QImage drawProgress(const SkinStyle& style);
// "sidebar.png": the top, base and bottom pieces one under another.
QImage drawSidebar(const SkinStyle& style);
// "<stem>_up.png" or "<stem>_down.png".
QImage drawButton(const SkinStyle& style, const ButtonPlace& button, bool pressed);

// All pictures of one skin, in the order of the player's file list.
struct SkinPictures {
    QImage controlBar;
    QImage sidebar;
    QImage progress;
    // Released and pressed pictures, in the order of Buttons.
    QImage released[std::size(Buttons)];
    QImage pressed[std::size(Buttons)];
};

SkinPictures drawSkin(const SkinStyle& style);

// The about box's logo: the welcome movie's "V" on a transparent square.
QImage drawLogo(int size);

} // namespace skins
