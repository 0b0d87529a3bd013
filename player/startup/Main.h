#pragma once

#include "platform/Services.h"
#include "player/base/ProcessState.h"

#include <QStringList>

#include <memory>

namespace vantor {

class FlashControl;
class PlayerWindow;

// The player's root: the process state (AppDir, BackupDir, CurrentMovie,
// MessageBoxResult, kept under their own names), the platform services it was
// handed and the window, which it builds and owns. Only it wires them
// together; every part gets what it needs from here.
class Player : public ProcessState {
public:
    // Takes the program's folders from appDir (the program's folder) and
    // makes sure skins can be drawn, then builds and loads the window; without
    // a control of the caller's choosing the window hosts the movie engine.
    Player(const platform::Services& services, const QString& appDir, std::unique_ptr<FlashControl> control = nullptr);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const platform::Services& services() const { return m_services; }
    PlayerWindow& window() { return *m_window; }

private:
    const platform::Services& m_services;
    std::unique_ptr<PlayerWindow> m_window;
};

// Process entry of the player: builds the root for the program's folder,
// takes the movie path from the command line and opens it (the window
// appears with it). The root lives as long as the caller keeps it.
std::unique_ptr<Player> Main(const QStringList& arguments, const platform::Services& services);

} // namespace vantor
