// Showing and hiding the control bar and the sidebar, and the colour key.
#include "player/window/ViewSettings.h"

#include "player/base/Services.h"
#include "player/skin/SkinView.h"
#include "player/skin/SkinnedBar.h"
#include "player/window/ClientArea.h"
#include "player/window/ControlBar.h"
#include "player/window/PlayerMenu.h"

#include <QAction>
#include <QWidget>

namespace vantor {

namespace {

bool isNormal(const QWidget& window)
{
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

void ViewSettings::mnuDisplay_Click()
{
    const bool shown = !m_menu.mnuDisplay->isChecked();
    m_menu.mnuDisplay->setChecked(shown);
    // A hidden bar's display is not refreshed.
    m_bar.setUpdating(shown);
    // The size is taken before the new minimum can change it.
    const QSize client = m_client.clientSize();
    m_skin.applyMinimumClientSize();
    // The window grows or shrinks by the bar so that the movie keeps its size;
    // a window already lower than the bar is left as it is.
    if (isNormal(m_window)) {
        const int barHeight = m_bar.extent().height;
        const int height = client.height() + (shown ? barHeight : -barHeight);
        if (height >= 0)
            m_client.setClientSize(QSize(client.width(), height));
    }
    m_skin.UpdateSkin();
}

void ViewSettings::mnuSideBar_Click()
{
    const bool shown = !m_menu.mnuSideBar->isChecked();
    m_menu.mnuSideBar->setChecked(shown);
    const QSize client = m_client.clientSize();
    m_skin.applyMinimumClientSize();
    if (isNormal(m_window)) {
        const int sidebar = m_skin.sidebarWidth();
        const int width = client.width() + (shown ? sidebar : -sidebar);
        if (width >= 0)
            m_client.setClientSize(QSize(width, client.height()));
    }
    // Sizing the client does not lay it out; the layout runs once, here.
    m_skin.UpdateSkin();
}

void ViewSettings::mnuAlphaTweak_Click()
{
    constexpr uint32_t White = 0xFFFFFF;
    MakeLayered(m_layeredWindows, &m_window, 200, White);
}

} // namespace vantor
