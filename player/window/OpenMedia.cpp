// The player window's road for movies.
#include "player/window/frmPlayer.h"

#include "platform/VersionInfo.h"
#include "platform/forms/Timer.h"
#include "player/movie/PlainFile.h"
#include "player/movie/ReadHeader.h"
#include "player/base/Services.h"

#include <QAction>

namespace vantor {

namespace {

constexpr int64_t HeaderSize = 8;

} // namespace

void PlayerWindow::OpenMedia(const QString& path)
{
    tmrUpdate->setEnabled(false);

    const std::optional<int64_t> size = plainFileSize(path);
    if (!size) {
        SetStatus(QStringLiteral("Файл не найден"));
        CloseFlash();
        return;
    }
    // A size that cannot be read counts as long enough: the header read decides.
    if (*size >= 0 && *size < HeaderSize) {
        CloseFlash();
        return;
    }

    SetStatus(QStringLiteral("Открытие медиа..."));
    if (!ReadHeader(movieEnvironment(), path, m_state.CurrentMovie).isEmpty()) {
        SetStatus(QStringLiteral("Файл не распознан"));
        CloseFlash();
        return;
    }

    SetStatus(QStringLiteral("Загрузка медиа..."));
    // The control gets the file itself, compressed or not.
    m_swf->setMovie(path);
    menu.mnuInfo->setEnabled(true);
    Zoom(100);
    SetStatus(QStringLiteral("Готово"));
    setWindowTitle(platform::programVersion().productName + QStringLiteral("  [") + ShortenPath(m_state.CurrentMovie.Path, 50)
        + QLatin1Char(']'));
    tmrUpdate->setEnabled(true);
    menu.mnuCompress->setText(m_state.CurrentMovie.Compressed ? QStringLiteral("Снять сжатие") : QStringLiteral("Сжать..."));
}

} // namespace vantor
