// The "Справка" menu and "Параметры...".
#include "platform/VersionInfo.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmOptions.h"
#include "player/startup/ProcessState.h"
#include "player/startup/Services.h"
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
    ShellOpen(AppDir + QStringLiteral("Readme.txt"));
}

void PlayerWindow::connectHelpMenu()
{
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    // The shell's answers are not examined: what it cannot open shows nothing.
    on(menu.mnuHelpMe, [this] { mnuHelpMe_Click(); });
    on(menu.mnuUpd, [] { ShellOpen(makerSite()); });
    on(menu.mnuWeb, [] { ShellOpen(makerSite()); });
    on(menu.mnuAbout, [this] { ShowAbout(this); });
    // The item stays disabled; its command works all the same.
    on(menu.mnuOpt, [this] { ShowOptions(this); });
}

} // namespace vantor
