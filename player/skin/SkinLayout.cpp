// Where the movie area, the control bar and the sidebar go for the window's
// client size and display switches.
#include "player/skin/SkinView.h"

#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "player/skin/PlayerLayout.h"
#include "player/skin/SkinnedBar.h"

#include <QAction>

namespace vantor {

void SkinView::UpdateSkin()
{
    if (m_client.window()->isMinimized())
        return;
    const BarExtent bar = m_bar.extent();
    LayoutInputs inputs;
    inputs.client = m_client.size();
    inputs.controlsShown = m_mnuDisplay.isChecked();
    inputs.sidebarShown = m_mnuSideBar.isChecked();
    inputs.sidebarWidth = picSidebar->width();
    inputs.barHeight = bar.height;
    inputs.leftWidth = bar.leftWidth;
    inputs.rightWidth = bar.rightWidth;
    inputs.baseTop = imgBase->y();
    inputs.bottomHeight = imgBotm->height();

    // A step the layout skips keeps what is shown now.
    PlayerLayout shown;
    shown.movie = m_movie.geometry();
    shown.sidebarHeight = picSidebar->height();
    shown.baseHeight = imgBase->height();
    shown.bottomTop = imgBotm->y();
    m_bar.readLayout(shown);
    const PlayerLayout layout = LayOut(inputs, shown);

    m_movie.setGeometry(layout.movie);
    m_bar.applyLayout(layout, inputs.controlsShown);
    picSidebar->resize(picSidebar->width(), layout.sidebarHeight);
    imgBase->resize(imgBase->width(), layout.baseHeight);
    imgBotm->move(imgBotm->x(), layout.bottomTop);
}

} // namespace vantor
