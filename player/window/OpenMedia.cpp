// The player window's road for movies.
#include "player/window/MovieSession.h"

#include "platform/VersionInfo.h"
#include "player/base/ProcessState.h"
#include "player/base/Services.h"
#include "player/components/FlashControl.h"
#include "player/movie/PlainFile.h"
#include "player/movie/ReadHeader.h"
#include "player/window/ControlBar.h"
#include "player/window/PlayerMenu.h"
#include "player/window/ViewSettings.h"

#include <QAction>
#include <QWidget>

namespace vantor {

namespace {

constexpr int64_t HeaderSize = 8;

} // namespace

void MovieSession::OpenMedia(const QString& path)
{
    m_bar.setUpdating(false);

    const std::optional<int64_t> size = plainFileSize(path);
    if (!size) {
        m_bar.SetStatus(QStringLiteral("Файл не найден"));
        CloseFlash();
        return;
    }
    // A size that cannot be read counts as long enough: the header read decides.
    if (*size >= 0 && *size < HeaderSize) {
        CloseFlash();
        return;
    }

    m_bar.SetStatus(QStringLiteral("Открытие медиа..."));
    if (!ReadHeader(movieEnvironment(), path, m_state.CurrentMovie).isEmpty()) {
        m_bar.SetStatus(QStringLiteral("Файл не распознан"));
        CloseFlash();
        return;
    }

    m_bar.SetStatus(QStringLiteral("Загрузка медиа..."));
    // The control gets the file itself, compressed or not.
    m_swf.setMovie(path);
    m_menu.mnuInfo->setEnabled(true);
    m_view.Zoom(100);
    m_bar.SetStatus(QStringLiteral("Готово"));
    m_window.setWindowTitle(platform::programVersion().productName + QStringLiteral("  [") + ShortenPath(m_state.CurrentMovie.Path, 50)
        + QLatin1Char(']'));
    m_bar.setUpdating(true);
    m_menu.mnuCompress->setText(m_state.CurrentMovie.Compressed ? QStringLiteral("Снять сжатие") : QStringLiteral("Сжать..."));
}

} // namespace vantor
