#include "player/startup/Main.h"

#include "platform/ProgramFolder.h"
#include "player/movie/OpenMedia.h"
#include "player/startup/ProcessState.h"
#include "player/startup/WorkFolders.h"

namespace vantor {

void Main(const QStringList& arguments)
{
    QString folder = platform::programFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    AppDir = folder;
    BackupDir = ChooseBackupDir(AppDir);
    EnsurePngComponent(AppDir);
    OpenMedia(platform::commandLineArguments(arguments));
}

} // namespace vantor
