// The colours and shapes that make one skin look different from another.
// Every picture of a skin is drawn from its style alone.
#pragma once

#include <QColor>

namespace skins {

struct ButtonColors {
    QColor top;
    QColor bottom;
    QColor rim;
    QColor glyph;
    QColor pressedTop;
    QColor pressedBottom;
    QColor pressedGlyph;
    // How strong the glassy highlight over the upper half of a released
    // button is: 0 is a matte cap.
    double gloss;
};

struct SkinStyle {
    // The folder name, which the player shows as the skin's menu caption.
    const char* folder;
    // 1 draws buttons, their sockets and the seek groove as circles and
    // capsules; smaller values give rounded squares.
    double roundness;

    // The bar's material, top to bottom, its top highlight and its outline.
    QColor bandTop;
    QColor bandMiddle;
    QColor bandBottom;
    QColor bandHighlight;
    QColor bandOutline;

    // Recesses: the sockets the buttons sit in and the seek groove.
    QColor recessTop;
    QColor recessBottom;
    QColor recessShadow;
    QColor recessLight;

    // The time display's well, and the fill that shows the position; the
    // time is drawn over both in black, so both stay light.
    QColor wellTop;
    QColor wellBottom;
    QColor wellFrame;
    QColor fillTop;
    QColor fillBottom;
    QColor fillEdge;

    ButtonColors mainButton;
    ButtonColors button;
};

// The light default skin: brushed silver with blue glass.
SkinStyle classicStyle();
// The dark skin: graphite with an amber accent.
SkinStyle graphiteStyle();

} // namespace skins
