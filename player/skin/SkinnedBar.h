#pragma once

namespace platform {
class Image;
}

namespace vantor {

struct PlayerLayout;

namespace skin {
struct PiecePicture;
struct Skin;
}

// The sizes of the control bar's pieces that the layout and the smallest
// client area are worked out from.
struct BarExtent {
    int height = 0; // the bar's, that of its left piece
    int leftWidth = 0;
    int rightWidth = 0;
};

// The control bar as the skin view sees it: it shows the bar's share of a
// skin and takes its share of a layout, and keeps its own controls.
class SkinnedBar {
public:
    // Shows the skin's bar pieces and takes its button pictures.
    virtual void showSkin(const skin::Skin& skin) = 0;
    // Gives the pieces the sizes an empty skin gives them.
    virtual void showEmptySkin() = 0;
    // Puts the pieces and labels where the pictures place them; the bar takes
    // the left piece's height.
    virtual void placePieces() = 0;
    virtual BarExtent extent() const = 0;
    // Writes the bar's share of the layout as it is shown now.
    virtual void readLayout(PlayerLayout& shown) const = 0;
    // Shows the bar's share of layout; its inner pieces move only when the
    // bar is shown.
    virtual void applyLayout(const PlayerLayout& layout, bool shown) = 0;

protected:
    ~SkinnedBar() = default;
};

// Shows a skin's picture for a piece on its control, which takes the
// picture's size when the skin gives one.
void ShowPiecePicture(platform::Image& image, const skin::PiecePicture& shown);

} // namespace vantor
