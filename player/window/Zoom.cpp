/*
 * Computes and applies the client size for a zoom. The movie's frame is scaled through twips to
 * whole pixels, and each bar ticked in the menu is added. The size is clipped to the screen's
 * available area less the window's decoration, then raised to the skin's minimum. The client area
 * is set, and the skin is laid out again.
 */
#include "player/window/ZoomSize.h"

#include "platform/BankersRound.h"
#include "player/movie/MovieInfo.h"
#include "player/skin/SkinView.h"
#include "player/skin/SkinnedBar.h"
#include "player/window/ClientArea.h"
#include "player/window/ControlBar.h"
#include "player/window/PlayerMenu.h"
#include "player/window/ViewSettings.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vantor {

namespace {

// The factor that takes pixels into twips and back again.
constexpr int64_t TwipsPerPixel = 15;

int64_t moviePixels(int64_t frame, int32_t percentage)
{
    // The product is formed in 64 bits and then held as a float, which stores whole numbers
    // exactly only up to 2^24. For a width of 640 at 200 %, 640 * 200 * 15 / 100 = 19200 twips,
    // which maps back to 1280 pixels.
    const float twips = static_cast<float>(double(frame * percentage * TwipsPerPixel) / 100);
    return platform::bankersRound(double(twips) / TwipsPerPixel);
}

} // namespace

ClientSize ZoomClientSize(int64_t width, int64_t height, int32_t percentage, int64_t controls, int64_t sidebar)
{
    return { moviePixels(width, percentage) + sidebar, moviePixels(height, percentage) + controls };
}

void ViewSettings::Zoom(int32_t percentage)
{
    // The bars count only when their menu items are ticked; the check marks are the record.
    const int64_t controls = m_menu.mnuDisplay->isChecked() ? m_bar.extent().height : 0;
    const int64_t sidebar = m_menu.mnuSideBar->isChecked() ? m_skin.sidebarWidth() : 0;
    // Clears only maximised, minimised and full-screen, keeping other state flags, so the window
    // takes the size set below.
    m_window.setWindowState(m_window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));

    // Set in one step, where the window system would take height and width
    // one after the other.
    ClientSize client = ZoomClientSize(m_currentMovie.Width, m_currentMovie.Height, percentage, controls, sidebar);
    // The window stays within the screen's available area.
    if (const QScreen* display = m_window.screen()) {
        const QRect area = display->availableGeometry();
        // Frame minus client gives the title bar, borders and menu bar. With an area of 1920 x
        // 1040 and a decoration of 16 x 80, the client is capped at 1904 x 960.
        const QSize decoration = m_window.frameGeometry().size() - m_client.clientSize();
        client.width = std::min<int64_t>(client.width, area.width() - decoration.width());
        client.height = std::min<int64_t>(client.height, area.height() - decoration.height());
    }
    // The bar's pieces fit whatever the movie declares, a frame of 0 x 0 too.
    const ClientSize minimum = m_skin.minimumClientSize();
    // Applied after the screen cap, so the skin's minimum wins on a screen too small for it.
    client.width = std::max(client.width, minimum.width);
    client.height = std::max(client.height, minimum.height);
    m_client.setClientSize(QSize(static_cast<int>(client.width), static_cast<int>(client.height)));
    m_skin.UpdateSkin();
}

} // namespace vantor
