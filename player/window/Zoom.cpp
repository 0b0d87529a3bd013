#include "player/window/frmPlayer.h"

#include "platform/BankersRound.h"
#include "platform/forms/PictureBox.h"
#include "player/startup/ProcessState.h"

#include <QAction>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace vantor {

void PlayerWindow::Zoom(int32_t percentage)
{
    const int64_t controls = menu.mnuDisplay->isChecked() ? picControls->height() : 0;
    const int64_t sidebar = menu.mnuSideBar->isChecked() ? picSidebar->width() : 0;
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));

    // The frame at the percentage plus the bar below and the sidebar beside
    // it, in 64 bits: a movie may declare a frame of any size.
    int64_t clientWidth = platform::bankersRound(double(CurrentMovie.Width) * percentage / 100) + sidebar;
    int64_t clientHeight = platform::bankersRound(double(CurrentMovie.Height) * percentage / 100) + controls;

    // The window stays within the screen's available area.
    if (const QScreen* display = screen()) {
        const QRect area = display->availableGeometry();
        const QSize decoration = frameGeometry().size() - size() + QSize(0, height() - clientSize().height());
        clientWidth = std::min<int64_t>(clientWidth, area.width() - decoration.width());
        clientHeight = std::min<int64_t>(clientHeight, area.height() - decoration.height());
    }
    setClientSize(QSize(static_cast<int>(std::max<int64_t>(clientWidth, 0)), static_cast<int>(std::max<int64_t>(clientHeight, 0))));
    UpdateSkin();
}

} // namespace vantor
