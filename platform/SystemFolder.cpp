#include "platform/SystemFolder.h"

#include "platform/PlatformRoot.h"

#include <QDir>

namespace platform {

QString GetSystemDirectory()
{
    const QString folder = QDir(platformRoot()).filePath(QStringLiteral("system"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace platform
