#pragma once

#include <QObject>

#include <cstdint>

class QWidget;

namespace platform {
class LayeredWindowService;
}

namespace vantor {

class ClientArea;
class ControlBar;
class FlashControl;
class SkinView;
struct MovieInfo;
struct PlayerMenu;

// How the movie is shown: the window's zoom, the control's scale mode and
// quality, the movie's opacity, full screen, the display switches of the
// control bar and the sidebar, and the colour key. The check marks of the
// "Вид" menu are its record.
class ViewSettings : public QObject {
    Q_OBJECT
public:
    // currentMovie is read at every zoom.
    ViewSettings(QWidget& window, ClientArea& client, FlashControl& swf, PlayerMenu& menu, ControlBar& bar, SkinView& skin,
        const MovieInfo& currentMovie, platform::LayeredWindowService& layeredWindows);

    // Sizes the window to show the movie's frame at percentage per cent.
    void Zoom(int32_t percentage);
    void mnuDisplay_Click();
    void mnuSideBar_Click();
    void mnuAlphaTweak_Click();
    void mnuFS_Click();

private:
    void connectMenu();

    QWidget& m_window;
    ClientArea& m_client;
    FlashControl& m_swf;
    PlayerMenu& m_menu;
    ControlBar& m_bar;
    SkinView& m_skin;
    const MovieInfo& m_currentMovie;
    platform::LayeredWindowService& m_layeredWindows;
};

} // namespace vantor
