#include "platform/ShellOpen.h"

#include "platform/ErrorCodes.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform {

namespace {

// What ShellExecute returns on success: any value above 32 means success to
// its callers.
constexpr int openedResult = 42;

bool isWebAddress(const QString& target)
{
    static const QStringList schemes{QStringLiteral("http:"), QStringLiteral("https:"),
                                     QStringLiteral("mailto:"), QStringLiteral("ftp:")};
    for (const QString& scheme : schemes) {
        if (target.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int launch(ShellService& shell, const QUrl& url)
{
    return shell.openUrl(url) ? openedResult : SE_ERR_NOASSOC;
}

} // namespace

int ShellExecute(ShellService& shell, const QString& verb, const QString& target, const QString& /*parameters*/,
                 const QString& directory, int /*showCommand*/)
{
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return SE_ERR_NOASSOC;
    if (target.isEmpty())
        return int(ERROR_FILE_NOT_FOUND);
    if (isWebAddress(target))
        return launch(shell, QUrl(target, QUrl::TolerantMode));

    QString path = target;
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(target).toLocalFile();
    if (path.isEmpty())
        return int(ERROR_FILE_NOT_FOUND);
    const QDir base(directory.isEmpty() ? QDir::currentPath() : directory);
    const QFileInfo file(base.absoluteFilePath(path));
    if (!file.exists())
        return int(QFileInfo(file.absolutePath()).isDir() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return launch(shell, QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace platform
