#pragma once

#include "player/movie/MovieEnvironment.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace platform {
struct Services;
}

namespace vantor {

class ControlBar;
class FlashControl;
class ViewSettings;
struct PlayerMenu;
struct ProcessState;

// The movie in the window: the road by which movies reach the control, the
// welcome state, the window's caption, the commands the movie sends, its
// properties and conversion, and the recent-files list.
class MovieSession : public QObject {
    Q_OBJECT
public:
    // help opens the read-me, as the help menu does.
    MovieSession(QWidget& window, FlashControl& swf, PlayerMenu& menu, ControlBar& bar, ViewSettings& view,
        ProcessState& state, const platform::Services& services, std::function<void()> help);

    // The one road by which a movie reaches the player: checks the file,
    // recognises its header, and on any failure returns the window to the
    // welcome state. Progress shows in the status line.
    void OpenMedia(const QString& path);
    // Returns the window to the welcome state.
    void CloseFlash();
    // The open command: asks for a movie and opens it.
    void OpenFlash();
    // A command sent by the movie.
    void SWF_FSCommand(const QString& command, const QString& arguments);
    void mnuInfo_Click();
    void mnuCompress_Click();
    // What the movie routines run with: boxes through the services, work
    // files in BackupDir, progress in the status line.
    MovieEnvironment movieEnvironment();

    // Fills the recent-files elements from the registry. Nothing records
    // opened movies yet, so nothing calls it.
    void RecentFiles();
    // The recent-files elements by entry number 0 to 9, null where an entry
    // has none; element 0 is the menu's placeholder.
    const std::vector<QAction*>& recentEntries() const { return mnuRecent; }

private:
    QWidget& m_window;
    FlashControl& m_swf;
    PlayerMenu& m_menu;
    ControlBar& m_bar;
    ViewSettings& m_view;
    ProcessState& m_state;
    const platform::Services& m_services;
    std::function<void()> m_help;
    std::vector<QAction*> mnuRecent;
};

} // namespace vantor
