#include "player/movie/OpenMedia.h"

#include "platform/VersionInfo.h"
#include "platform/forms/Timer.h"
#include "player/movie/PlainFile.h"
#include "player/movie/ReadHeader.h"
#include "player/startup/ProcessState.h"
#include "player/startup/Services.h"
#include "player/startup/SetStatus.h"
#include "player/window/frmPlayer.h"

#include <QAction>

namespace vantor {

namespace {

constexpr int64_t HeaderSize = 8;

} // namespace

void OpenMedia(const QString& path)
{
    PlayerWindow& window = frmPlayer();
    window.tmrUpdate->setEnabled(false);

    const std::optional<int64_t> size = plainFileSize(path);
    if (!size) {
        SetStatus(QStringLiteral("Файл не найден"));
        window.CloseFlash();
        return;
    }
    // A size that cannot be read counts as long enough: the header read decides.
    if (*size >= 0 && *size < HeaderSize) {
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
    window.menu.mnuInfo->setEnabled(true);
    window.Zoom(100);
    SetStatus(QStringLiteral("Готово"));
    window.setWindowTitle(platform::programVersion().productName + QStringLiteral("  [") + ShortenPath(CurrentMovie.Path, 50)
        + QLatin1Char(']'));
    window.tmrUpdate->setEnabled(true);
    window.menu.mnuCompress->setText(CurrentMovie.Compressed ? QStringLiteral("Снять сжатие") : QStringLiteral("Сжать..."));
}

} // namespace vantor
