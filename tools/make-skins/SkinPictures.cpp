/*
 * Draws every picture of one skin from its style, with each button's released and pressed pictures
 * at the same index as its entry in Buttons.
 */
#include "tools/make-skins/SkinArt.h"

namespace skins {

SkinPictures drawSkin(const SkinStyle& style)
{
    SkinPictures skin;
    skin.controlBar = drawControlBar(style);
    skin.sidebar = drawSidebar(style);
    skin.progress = drawProgress(style);
    for (size_t i = 0; i < std::size(Buttons); ++i) {
        skin.released[i] = drawButton(style, Buttons[i], false);
        skin.pressed[i] = drawButton(style, Buttons[i], true);
    }
    return skin;
}

} // namespace skins
