#include "player/window/ZoomSize.h"

#include "platform/BankersRound.h"
#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "player/window/frmPlayer.h"

#include <QAction>
#include <QScreen>

#include <algorithm>

namespace vantor {

namespace {

constexpr int64_t TwipsPerPixel = 15;

int64_t moviePixels(int64_t frame, int32_t percentage)
{
    const float twips = static_cast<float>(double(frame * percentage * TwipsPerPixel) / 100);
    return platform::bankersRound(double(twips) / TwipsPerPixel);
}

} // namespace

ClientSize ZoomClientSize(int64_t width, int64_t height, int32_t percentage, int64_t controls, int64_t sidebar)
{
    return { moviePixels(width, percentage) + sidebar, moviePixels(height, percentage) + controls };
}

ClientSize MinimumClientSize(const SkinExtent& skin, bool controlsShown, bool sidebarShown)
{
    int64_t width = int64_t(skin.leftPiece) + skin.middlePiece + skin.rightPiece;
    int64_t height = controlsShown ? skin.bar : 0;
    if (sidebarShown) {
        width += skin.sidebarWidth;
        height = std::max<int64_t>(height, skin.sidebarEnds);
    }
    return { std::max<int64_t>(width, 1), std::max<int64_t>(height, 1) };
}

void PlayerWindow::Zoom(int32_t percentage)
{
    const int64_t controls = menu.mnuDisplay->isChecked() ? picControls->height() : 0;
    const int64_t sidebar = menu.mnuSideBar->isChecked() ? picSidebar->width() : 0;
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));

    // Set in one step, where the window system would take height and width
    // one after the other.
    ClientSize client = ZoomClientSize(m_state.CurrentMovie.Width, m_state.CurrentMovie.Height, percentage, controls, sidebar);
    // The window stays within the screen's available area.
    if (const QScreen* display = screen()) {
        const QRect area = display->availableGeometry();
        const QSize decoration = frameGeometry().size() - clientSize();
        client.width = std::min<int64_t>(client.width, area.width() - decoration.width());
        client.height = std::min<int64_t>(client.height, area.height() - decoration.height());
    }
    // The bar's pieces fit whatever the movie declares, a frame of 0 x 0 too.
    const ClientSize minimum = minimumClientSize();
    client.width = std::max(client.width, minimum.width);
    client.height = std::max(client.height, minimum.height);
    setClientSize(QSize(static_cast<int>(client.width), static_cast<int>(client.height)));
    UpdateSkin();
}

} // namespace vantor
