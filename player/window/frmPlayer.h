#pragma once

#include "platform/Services.h"
#include "platform/components/ComponentObjects.h"
#include "player/components/FlashControl.h"
#include "player/movie/MovieEnvironment.h"
#include "player/base/ProcessState.h"
#include "player/window/PlayerMenu.h"
#include "player/window/PositionBar.h"
#include "player/window/Transport.h"
#include "player/window/ZoomSize.h"

#include <QImage>
#include <QMainWindow>

#include <cstddef>
#include <memory>
#include <vector>

namespace pnglib {
class IPngImage;
}

namespace platform {
class Image;
class Label;
class PictureBox;
class Timer;
}

namespace vantor {

struct PlayerLayout;

namespace skin {
enum class SkinPiece : std::size_t;
struct Skin;
}

// The player's main window: the movie control, the control bar with the
// transport buttons, position bar and status line, the sidebar, the update
// timer and the menu. The player's root owns it and hands it the process
// state and the platform services.
class PlayerWindow : public QMainWindow {
    Q_OBJECT
public:
    // Without a control of its own choosing the window hosts the movie engine.
    PlayerWindow(ProcessState& state, const platform::Services& services, std::unique_ptr<FlashControl> control = nullptr);
    ~PlayerWindow() override;

    FlashControl& SWF() const { return *m_swf; }
    QWidget* clientArea() const { return centralWidget(); }

    // Controls, by their names in the design.
    platform::PictureBox* picControls = nullptr;
    platform::Label* lblTime = nullptr;
    platform::Image* imgBar = nullptr;
    platform::Label* lblStatus = nullptr;
    platform::Image* imgRwd = nullptr;
    platform::Image* imgStop = nullptr;
    platform::Image* imgPlay = nullptr;
    platform::Image* imgLeft = nullptr;
    platform::Image* imgMid = nullptr;
    platform::Image* imgFFwd = nullptr;
    platform::Image* imgRite = nullptr;
    platform::PictureBox* picSidebar = nullptr;
    platform::Image* imgBotm = nullptr;
    platform::Image* imgBase = nullptr;
    platform::Image* imgTop = nullptr;
    platform::Timer* tmrUpdate = nullptr;
    PlayerMenu menu;

    // Pressed (even index) and released (odd index) pictures of the play,
    // stop, rewind and fast-forward buttons.
    std::vector<QImage> ButtonPics;
    // The folder of the skin in use, ending in "/".
    QString SkinPath;
    // The skin menu's entries, one per entry of the skins folder; entry 0 is
    // menu.mnuSkinList. Each entry's data is its folder name.
    std::vector<QAction*> mnuSkinList;
    // The recent-files elements by entry number 0 to 9, null where an entry
    // has none; element 0 is menu.mnuRecent.
    std::vector<QAction*> mnuRecent;

    Transport& transport() { return *m_transport; }
    PositionBar& positionBar() { return *m_positionBar; }

    void Form_Load();
    // The one road by which a movie reaches the player: checks the file,
    // recognises its header, and on any failure returns the window to the
    // welcome state. Progress shows in the status line.
    void OpenMedia(const QString& path);
    // Writes the status line. Off unless asked for
    // (QT_LOGGING_RULES="vantor.status.info=true"), every text is also logged,
    // so that a user or a test can follow the line from outside the window.
    void SetStatus(const QString& text);
    // What the movie routines run with: boxes through the services, work
    // files in BackupDir, progress in the status line.
    MovieEnvironment movieEnvironment();
    // Returns the window to the welcome state.
    void CloseFlash();
    // The open command: asks for a movie and opens it.
    void OpenFlash();
    // Sizes the window to show the movie's frame at percentage per cent.
    void Zoom(int32_t percentage);
    // Arranges movie area, control bar and sidebar for the client size.
    void UpdateSkin();
    // A command sent by the movie.
    void SWF_FSCommand(const QString& command, const QString& arguments);

    // Lists the skins folder in the skin menu.
    void EnumSkins();
    // Composes the control bar and sidebar from the pictures in SkinPath.
    void CreateSkin();
    // Shows a composed skin on the pieces, in one step.
    void applySkin(const skin::Skin& skin);
    // The control showing a piece of the skin.
    platform::Image* skinPiece(skin::SkinPiece piece) const;
    void mnuSkinList_Click(int index);
    void mnuUpdSkin_Click();
    void mnuDisplay_Click();
    void mnuSideBar_Click();
    void mnuAlphaTweak_Click();
    void mnuFS_Click();
    // Opens the read-me, from the help menu and for the movie's command.
    void mnuHelpMe_Click();
    // Fills the recent-files elements from the registry. Nothing records
    // opened movies yet, so nothing calls it.
    void RecentFiles();

    // The client size the window has, and the one it is given in one step.
    QSize clientSize() const;
    void setClientSize(QSize size);
    // The smallest client size at which the skin's pieces fit with the bars
    // shown now; neither zoom nor the user's resizing goes below it.
    ClientSize minimumClientSize() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControlBar();
    void createSidebar();
    void addSkinEntry();
    void giveEmptySkinSizes();
    void placeSkinPieces();
    void applyMinimumClientSize();
    // The layout as the window shows it now.
    PlayerLayout currentLayout() const;
    // Keeps the status text's right edge 8 pixels from the bar's.
    void alignStatus();
    // The window's PNG component object, created on first use; null when the
    // component cannot be created.
    pnglib::IPngImage* PngImage();
    void connectMenu();
    void connectViewMenu();
    void connectHelpMenu();
    void connectTransportButtons();
    void connectPositionBar();
    void Form_Unload();
    void mnuExit_Click();
    void mnuInfo_Click();

    ProcessState& m_state;
    const platform::Services& m_services;
    std::unique_ptr<FlashControl> m_swf;
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<PositionBar> m_positionBar;
    platform::ComponentObject m_pngImage;
    bool m_pngImageTried = false;
};

} // namespace vantor
