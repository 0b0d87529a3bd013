// The fixed places of the control bar's and sidebar's pieces.
#include "player/window/frmPlayer.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

namespace vantor {

void PlayerWindow::placeSkinPieces()
{
    // Until a skin's pictures give them their sizes, the pieces and buttons
    // take the sizes the skin rectangles are cut to, so that an empty bar
    // still lays out and its buttons can be pressed.
    imgLeft->resize(134, 64);
    imgMid->resize(100, 40);
    imgRite->resize(38, 40);
    imgTop->resize(64, 16);
    imgBase->resize(64, 184);
    imgBotm->resize(64, 64);
    imgPlay->resize(36, 36);
    imgStop->resize(36, 36);
    imgRwd->resize(28, 28);
    imgFFwd->resize(22, 28);

    picControls->resize(picControls->width(), imgLeft->height());
    picSidebar->resize(imgTop->width(), picSidebar->height());
    imgBase->move(imgBase->x(), imgTop->height());
    imgPlay->move(9, 14);
    imgStop->move(51, 13);
    imgRwd->move(100, 8);
    imgFFwd->move(imgFFwd->x(), 8);
    imgBar->resize(0, imgBar->height());
    imgMid->move(imgLeft->width(), imgMid->y());
    lblStatus->move(lblStatus->x(), picControls->height() - 16);
    lblTime->move(imgMid->x() - 2, 12);
    imgBar->move(lblTime->x(), 13);
}

} // namespace vantor
