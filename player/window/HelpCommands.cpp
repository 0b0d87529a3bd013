// The "Справка" menu and "Параметры...".
#include "platform/VersionInfo.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmOptions.h"
#include "player/base/Services.h"
#include "player/window/frmPlayer.h"

#include <QAction>

namespace vantor {

namespace {

// The maker's site: its domain is the company name of the version information.
QString makerSite()
{
    return QStringLiteral("http://") + platform::programVersion().companyName + QLatin1Char('/');
}

} // namespace

void PlayerWindow::mnuHelpMe_Click()
{
    ShellOpen(m_services.shell, m_state.AppDir, m_state.AppDir + QStringLiteral("Readme.txt"));
}

void PlayerWindow::connectHelpMenu()
{
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    // The shell's answers are not examined: what it cannot open shows nothing.
    on(m_menu.mnuHelpMe, [this] { mnuHelpMe_Click(); });
    on(m_menu.mnuUpd, [this] { ShellOpen(m_services.shell, m_state.AppDir, makerSite()); });
    on(m_menu.mnuWeb, [this] { ShellOpen(m_services.shell, m_state.AppDir, makerSite()); });
    on(m_menu.mnuAbout, [this] { ShowAbout(m_services.components, m_state.AppDir, this); });
    // The item stays disabled; its command works all the same.
    on(m_menu.mnuOpt, [this] { ShowOptions(this); });
}

} // namespace vantor
