// The fixed places of the control bar's and sidebar's pieces, and the
// smallest client area at which they fit.
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "player/skin/SkinTables.h"
#include "player/window/frmPlayer.h"

#include <QAction>

#include <algorithm>
#include <iterator>
#include <span>

namespace vantor {

void PlayerWindow::giveEmptySkinSizes()
{
    // Until a skin's pictures give them their sizes, the pieces take the
    // rectangles they are cut to and the buttons a size of their own, so that
    // an empty bar still lays out and its buttons can be pressed.
    for (const auto& cuts : { std::span(skin::ControlBarCuts), std::span(skin::SidebarCuts) }) {
        for (const skin::PieceCut& cut : cuts)
            skinPiece(cut.piece)->resize(cut.width, cut.height);
    }
    for (const skin::ButtonSkin& button : skin::Buttons)
        skinPiece(button.button)->resize(button.emptyWidth, button.emptyHeight);
}

void PlayerWindow::placeSkinPieces()
{
    picControls->resize(picControls->width(), imgLeft->height());
    picSidebar->resize(imgTop->width(), picSidebar->height());
    imgBase->move(imgBase->x(), imgTop->height());
    // The buttons sit where their pictures were laid over the pieces; the
    // fast-forward button's left follows the right piece in the layout.
    for (const skin::ButtonSkin& button : skin::Buttons) {
        platform::Image* image = skinPiece(button.button);
        image->move(button.beneath == skin::SkinPiece::Right ? image->x() : button.x, button.y);
    }
    imgBar->resize(0, imgBar->height());
    imgMid->move(imgLeft->width(), imgMid->y());
    lblStatus->move(lblStatus->x(), picControls->height() - 16);
    lblTime->move(imgMid->x() - 2, 12);
    imgBar->move(lblTime->x(), 13);
    applyMinimumClientSize();
}

ClientSize PlayerWindow::minimumClientSize() const
{
    // The middle piece is stretched by the layout; its width in the picture
    // is the one the design gives it.
    const auto middle = std::find_if(std::begin(skin::ControlBarCuts), std::end(skin::ControlBarCuts),
        [](const skin::PieceCut& cut) { return cut.piece == skin::SkinPiece::Middle; });
    const SkinExtent skin { imgLeft->width(), middle->width, imgRite->width(), picControls->height(), picSidebar->width(),
        imgTop->height() + imgBotm->height() };
    return MinimumClientSize(skin, menu.mnuDisplay->isChecked(), menu.mnuSideBar->isChecked());
}

void PlayerWindow::applyMinimumClientSize()
{
    const ClientSize minimum = minimumClientSize();
    centralWidget()->setMinimumSize(static_cast<int>(minimum.width), static_cast<int>(minimum.height));
}

} // namespace vantor
