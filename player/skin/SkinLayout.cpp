// Where the movie area, the control bar and the sidebar go for the window's
// client size and display switches.
#include "player/window/frmPlayer.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "player/skin/PlayerLayout.h"

#include <QAction>

namespace vantor {

void PlayerWindow::alignStatus()
{
    lblStatus->move(picControls->width() - lblStatus->width() - 8, lblStatus->y());
}

PlayerLayout PlayerWindow::currentLayout() const
{
    PlayerLayout shown;
    shown.movie = m_swf->widget()->geometry();
    shown.controls = picControls->geometry();
    shown.sidebarHeight = picSidebar->height();
    shown.baseHeight = imgBase->height();
    shown.bottomTop = imgBotm->y();
    shown.middleWidth = imgMid->width();
    shown.rightLeft = imgRite->x();
    shown.fastForwardLeft = imgFFwd->x();
    shown.timeWidth = lblTime->width();
    return shown;
}

void PlayerWindow::UpdateSkin()
{
    if (isMinimized())
        return;
    LayoutInputs inputs;
    inputs.client = clientSize();
    inputs.controlsShown = menu.mnuDisplay->isChecked();
    inputs.sidebarShown = menu.mnuSideBar->isChecked();
    inputs.sidebarWidth = picSidebar->width();
    inputs.barHeight = picControls->height();
    inputs.leftWidth = imgLeft->width();
    inputs.rightWidth = imgRite->width();
    inputs.baseTop = imgBase->y();
    inputs.bottomHeight = imgBotm->height();
    const PlayerLayout layout = LayOut(inputs, currentLayout());

    m_swf->widget()->setGeometry(layout.movie);
    picControls->setGeometry(layout.controls);
    picSidebar->resize(picSidebar->width(), layout.sidebarHeight);
    imgBase->resize(imgBase->width(), layout.baseHeight);
    imgBotm->move(imgBotm->x(), layout.bottomTop);
    imgMid->resize(layout.middleWidth, imgMid->height());
    imgRite->move(layout.rightLeft, imgRite->y());
    imgFFwd->move(layout.fastForwardLeft, imgFFwd->y());
    lblTime->resize(layout.timeWidth, lblTime->height());
    if (inputs.controlsShown)
        alignStatus();
}

} // namespace vantor
