#pragma once

#include "platform/Services.h"
#include "player/base/ProcessState.h"
#include "player/components/FlashControl.h"
#include "player/window/ClientArea.h"
#include "player/window/PlayerMenu.h"

#include <QMainWindow>

#include <memory>

namespace vantor {

class ControlBar;
class MovieSession;
class SkinView;
class ViewSettings;

// The player's main window: it hosts the movie control, keeps the menu and
// wires the parts that own the rest. The control bar (transport, position
// bar, status line, update timer), the skin view (sidebar, skin menu,
// layout), the view settings (zoom, scale, quality, opacity, display
// switches) and the movie session (open, close, caption, movie commands) each
// keep their own controls. The player's root owns the window and hands it the
// process state and the platform services.
class PlayerWindow : public QMainWindow, public ClientArea {
    Q_OBJECT
public:
    // Without a control of its own choosing the window hosts the movie engine.
    PlayerWindow(ProcessState& state, const platform::Services& services, std::unique_ptr<FlashControl> control = nullptr);
    ~PlayerWindow() override;

    FlashControl& SWF() const { return *m_swf; }
    PlayerMenu& menu() { return m_menu; }
    ControlBar& controlBar() const { return *m_controlBar; }
    SkinView& skinView() const { return *m_skinView; }
    ViewSettings& viewSettings() const { return *m_viewSettings; }
    MovieSession& session() const { return *m_session; }

    void Form_Load();
    // Opens the read-me, from the help menu and for the movie's command.
    void mnuHelpMe_Click();

    QSize clientSize() const override;
    void setClientSize(QSize size) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectMenu();
    void connectHelpMenu();
    void Form_Unload();
    void mnuExit_Click();

    ProcessState& m_state;
    const platform::Services& m_services;
    std::unique_ptr<FlashControl> m_swf;
    PlayerMenu m_menu;
    // Built in this order, each from the ones before it; they go before the
    // control and the widgets they work on.
    std::unique_ptr<ControlBar> m_controlBar;
    std::unique_ptr<SkinView> m_skinView;
    std::unique_ptr<ViewSettings> m_viewSettings;
    std::unique_ptr<MovieSession> m_session;
    // Set while the window sizes its client area itself, so that the resize
    // does not run the layout: the one who sizes runs it once afterwards.
    bool m_sizing = false;
};

} // namespace vantor
