// Showing and hiding the control bar and the sidebar, and the colour key.
#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "player/base/Services.h"
#include "player/window/frmPlayer.h"

#include <QAction>

namespace vantor {

namespace {

bool isNormal(const QWidget* window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

void PlayerWindow::mnuDisplay_Click()
{
    const bool shown = !menu.mnuDisplay->isChecked();
    menu.mnuDisplay->setChecked(shown);
    // A hidden bar's display is not refreshed.
    tmrUpdate->setEnabled(shown);
    // The size is taken before the new minimum can change it.
    const QSize client = clientSize();
    applyMinimumClientSize();
    // The window grows or shrinks by the bar so that the movie keeps its size;
    // a window already lower than the bar is left as it is.
    if (isNormal(this)) {
        const int height = client.height() + (shown ? imgLeft->height() : -imgLeft->height());
        if (height >= 0)
            setClientSize(QSize(client.width(), height));
    }
    UpdateSkin();
}

void PlayerWindow::mnuSideBar_Click()
{
    const bool shown = !menu.mnuSideBar->isChecked();
    menu.mnuSideBar->setChecked(shown);
    const QSize client = clientSize();
    applyMinimumClientSize();
    if (isNormal(this)) {
        const int width = client.width() + (shown ? picSidebar->width() : -picSidebar->width());
        if (width >= 0)
            setClientSize(QSize(width, client.height()));
    } else {
        UpdateSkin();
    }
}

void PlayerWindow::mnuAlphaTweak_Click()
{
    constexpr uint32_t White = 0xFFFFFF;
    MakeLayered(m_services.layeredWindows, this, 200, White);
}

} // namespace vantor
