/*
 * Two separate startup helpers. One picks the folder for work files and backup copies, falling
 * back to the user's data folder when the program folder cannot be written. The other makes sure
 * the PNG component can be created, registering the program folder's library only when the first
 * creation fails.
 */
#include "player/startup/WorkFolders.h"

#include "platform/ProgramFolder.h"
#include "platform/SystemMessageBox.h"
#include "platform/VersionInfo.h"
#include "platform/components/ComponentObjects.h"

#include <QDir>
#include <QFileInfo>

namespace vantor {

namespace {

constexpr char PngProgId[] = "pnglib.cpng";
constexpr char PngLibraryName[] = "pnglib.dll";

} // namespace

QString ChooseBackupDir(const QString& appDir)
{
    // appDir must already end in "/" because "Backup/" is appended directly: "C:/Prog/" gives
    // "C:/Prog/Backup/".
    if (platform::isWritableFolder(appDir))
        return appDir + QStringLiteral("Backup/");
    const QString backup = platform::userDataFolder() + QStringLiteral("/Backup/");
    // A folder that cannot be made shows, as a missing "Backup" does, as a
    // failure to open compressed movies and to convert.
    QDir().mkpath(backup);
    return backup;
}

bool EnsurePngComponent(platform::ComponentService& components, platform::MessageBoxService& boxes,
                        const QString& appDir)
{
    // A component that can already be created needs no registration and shows no box.
    if (components.createObject(QString::fromLatin1(PngProgId)).object)
        return true;
    const QString library = appDir + QString::fromLatin1(PngLibraryName);
    if (!QFileInfo(library).isFile())
        return false;
    const platform::RegisterResult registered = components.registerServer(library, false);
    if (!registered.succeeded()) {
        platform::MessageBoxExclamation(boxes, nullptr,
            QStringLiteral("Не удалось зарегистрировать компонент PNG (%1): %2\rШкурки не будут показаны.")
                .arg(library, registered.error),
            platform::programVersion().productName);
        return false;
    }
    // The result rests on a second creation, so a registration that succeeds but still yields no
    // object returns false without a box.
    return static_cast<bool>(components.createObject(QString::fromLatin1(PngProgId)).object);
}

} // namespace vantor
