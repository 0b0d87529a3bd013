// The welcome state, the open command, the properties and the conversion of
// the open movie.
#include "player/window/MovieSession.h"

#include "platform/CommonDialog.h"
#include "platform/Services.h"
#include "platform/VersionInfo.h"
#include "player/base/ProcessState.h"
#include "player/base/Services.h"
#include "player/components/FlashControl.h"
#include "player/dialogs/frmInfo.h"
#include "player/dialogs/modCOMDLG32.h"
#include "player/movie/ConvertMovie.h"
#include "player/window/ControlBar.h"
#include "player/window/PlayerMenu.h"

#include <QAction>
#include <QWidget>

namespace vantor {

// The session holds references only. The window, control, menu, bar, view, state and services must
// outlive it.
MovieSession::MovieSession(QWidget& window, FlashControl& swf, PlayerMenu& menu, ControlBar& bar, ViewSettings& view,
    ProcessState& state, const platform::Services& services, std::function<void()> help)
    : m_window(window)
    , m_swf(swf)
    , m_menu(menu)
    , m_bar(bar)
    , m_view(view)
    , m_state(state)
    , m_services(services)
    , m_help(std::move(help))
    , mnuRecent { menu.mnuRecent }
{
}

void MovieSession::CloseFlash()
{
    m_menu.mnuInfo->setEnabled(false);
    // Loading into level 0 replaces whatever movie was playing with the welcome movie.
    m_swf.LoadMovie(0, m_state.AppDir + QStringLiteral("media/welcome.swf"));
    // The welcome movie can show which player it runs in.
    m_swf.SetVariable(QStringLiteral("_level0.zirk!version"), VersionString());
    m_bar.SetStatus(QStringLiteral("Готово"));
    m_window.setWindowTitle(platform::programVersion().productName);
}

void MovieSession::OpenFlash()
{
    // A cancelled dialog leaves the movie playing as it was.
    const bool timerWasOn = m_bar.updating();
    // The current text and timer state are kept so that a cancelled dialog can put both back.
    const QString statusBefore = m_bar.status();
    m_bar.setUpdating(false);
    m_bar.SetStatus(QStringLiteral("Открытие файла..."));

    int32_t flags = platform::OFN_FILEMUSTEXIST;
    QString fileName;
    QString fileTitle;
    QString filter = QStringLiteral("Macromedia Flash (*.swf)|*.swf");
    QString folder = m_state.AppDir;
    // A trailing "/" is dropped unless it is the whole path: "C:/Prog/" becomes "C:/Prog", while
    // "/" stays as it is.
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    if (!CD_ShowOpen_Save(m_services.fileDialog, m_services.messageBox, &m_window, flags, fileName, fileTitle,
            QStringLiteral("swf"), QStringLiteral("Открыть файл Macromedia Flash..."), filter, folder, true)) {
        m_bar.SetStatus(statusBefore);
        m_bar.setUpdating(timerWasOn);
        return;
    }
    OpenMedia(fileName);
    // OpenMedia's failure paths return through CloseFlash without restarting the timer, so it is
    // started here whatever the outcome.
    m_bar.setUpdating(true);
}

void MovieSession::mnuInfo_Click()
{
    ShowMovieProperties(m_state.CurrentMovie, &m_window);
}

void MovieSession::mnuCompress_Click()
{
    vantor::mnuCompress_Click(movieEnvironment(), m_state.CurrentMovie, &m_window);
}

MovieEnvironment MovieSession::movieEnvironment()
{
    // The status callback captures this, so the environment must not be used after the session is
    // gone.
    return { m_services.messageBox, m_services.libraries, m_state.BackupDir, [this](const QString& text) { m_bar.SetStatus(text); } };
}

} // namespace vantor
