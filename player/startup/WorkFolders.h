#pragma once

#include <QString>

class QWidget;

namespace platform {
class ComponentService;
class MessageBoxService;
}

namespace vantor {

// The folder for header work files and backup copies of converted movies,
// ending in "/". A program folder this user can write keeps them in its own
// "Backup/" (which the player never creates). A program folder installed for
// every user and writable by none keeps them in the user's own data folder
// instead, "Backup/" in platform::userDataFolder(), created when missing.
QString ChooseBackupDir(const QString& appDir);

// The PNG component draws the skins; when no component can be created, the
// copy in the program folder is registered in this user's platform root, as
// the setup program would register the one it installs. Silent on success and
// when there is nothing to register; a failed registration is shown in a
// message box (the player then runs without skins). Returns whether a
// component can be created afterwards.
bool EnsurePngComponent(platform::ComponentService& components, platform::MessageBoxService& boxes,
                        const QString& appDir);

} // namespace vantor
