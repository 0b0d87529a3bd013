#include "setup/SetupFolders.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace setup {

QString GetWinSysPath(platform::FolderService& folders)
{
    // The platform names its system folder and creates it on the way; a
    // folder that could not be created is no system folder at all.
    const QString folder = folders.systemFolder();
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString fileIn(const QString& folder, const QString& fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

QString noSystemFolderText()
{
    return QStringLiteral("The system folder could not be found");
}

} // namespace setup
