#include "platform/PlatformRoot.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString environmentPath(const char* name)
{
    return qEnvironmentVariable(name);
}

// The XDG base directory rules ignore a relative XDG_DATA_HOME, as they do an
// empty one.
QString dataHome()
{
    const QString xdg = environmentPath("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

} // namespace

QString platformRoot()
{
    QString root = environmentPath("VANTOR_PLATFORM_ROOT");
    if (root.isEmpty())
        root = dataHome() + QStringLiteral("/vantor-platform");
    root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    QDir().mkpath(root);
    return root;
}

} // namespace platform
