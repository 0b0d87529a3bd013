#include "player/movie/OpenMedia.h"

#include "platform/VersionInfo.h"
#include "player/movie/ReadHeader.h"
#include "player/startup/ProcessState.h"
#include "player/startup/Services.h"
#include "player/startup/SetStatus.h"
#include "player/window/frmPlayer.h"

#include <QFileInfo>

namespace vantor {

namespace {

constexpr qint64 HeaderSize = 8;

// Folders, hidden files and missing paths all count as no file.
bool isPlainFile(const QFileInfo& info)
{
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace

void OpenMedia(const QString& path)
{
    PlayerWindow& window = frmPlayer();
    const QFileInfo file(path);
    if (path.isEmpty() || !isPlainFile(file)) {
        SetStatus(QStringLiteral("Файл не найден"));
        window.CloseFlash();
        return;
    }
    if (file.size() < HeaderSize) {
        window.CloseFlash();
        return;
    }

    SetStatus(QStringLiteral("Открытие медиа..."));
    if (!ReadHeader(path).isEmpty()) {
        SetStatus(QStringLiteral("Файл не распознан"));
        window.CloseFlash();
        return;
    }

    SetStatus(QStringLiteral("Загрузка медиа..."));
    // The control gets the file itself, compressed or not.
    window.SWF().setMovie(path);
    SetStatus(QStringLiteral("Готово"));
    window.setWindowTitle(platform::programVersion().productName + QStringLiteral("  [") + ShortenPath(CurrentMovie.Path, 50)
        + QLatin1Char(']'));
}

} // namespace vantor
