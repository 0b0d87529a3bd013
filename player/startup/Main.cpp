/*
 * Builds the player's root object. The constructor settles the program folder, chooses the backup
 * folder, checks the PNG component, then builds and loads the window. Main creates that root and
 * opens the command-line movie on the window's session.
 */
#include "player/startup/Main.h"

#include "platform/ProgramFolder.h"
#include "player/startup/WorkFolders.h"
#include "player/window/MovieSession.h"
#include "player/window/frmPlayer.h"

namespace vantor {

Player::Player(const platform::Services& services, const QString& appDir, std::unique_ptr<FlashControl> control)
    : m_services(services)
{
    AppDir = appDir;
    // Folder names are appended to AppDir directly, so it must end in a slash.
    if (!AppDir.endsWith(QLatin1Char('/')))
        AppDir += QLatin1Char('/');
    BackupDir = ChooseBackupDir(AppDir);
    EnsurePngComponent(services.components, services.messageBox, AppDir);
    m_window = std::make_unique<PlayerWindow>(*this, services, std::move(control));
    m_window->Form_Load();
}

Player::~Player() = default;

std::unique_ptr<Player> Main(const QStringList& arguments, const platform::Services& services)
{
    auto player = std::make_unique<Player>(services, services.folders.programFolder());
    player->window().session().OpenMedia(platform::commandLineArguments(arguments));
    return player;
}

} // namespace vantor
