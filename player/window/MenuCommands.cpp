// Which part each item of the player window's menu goes to. The view
// settings connect their own groups, the skin view its skin entries.
#include "player/window/frmPlayer.h"

#include "player/skin/SkinView.h"
#include "player/window/ControlBar.h"
#include "player/window/MovieSession.h"
#include "player/window/Transport.h"

#include <QAction>

namespace vantor {

void PlayerWindow::connectMenu()
{
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    MovieSession& session = *m_session;
    Transport& transport = m_controlBar->transport();

    on(m_menu.mnuOpen, [&session] { session.OpenFlash(); });
    on(m_menu.mnuClose, [&session] { session.CloseFlash(); });
    on(m_menu.mnuInfo, [&session] { session.mnuInfo_Click(); });
    on(m_menu.mnuExit, [this] { mnuExit_Click(); });

    on(m_menu.mnuUpdSkin, [this] { m_skinView->mnuUpdSkin_Click(); });
    // Disabled from the start; its command converts the open movie on disk.
    on(m_menu.mnuCompress, [&session] { session.mnuCompress_Click(); });

    // The menu's play first restores the remembered state, then flips it.
    on(m_menu.mnuPlay, [&transport] {
        transport.Resum();
        transport.Play();
    });
    on(m_menu.mnuStop, [&transport] { transport.Stp(); });
    // The fast items are switches: a checked one ends its mode.
    on(m_menu.mnuFFwd, [this, &transport] { m_menu.mnuFFwd->isChecked() ? transport.Resum() : transport.FFwd(); });
    on(m_menu.mnuRwd, [this, &transport] { m_menu.mnuRwd->isChecked() ? transport.Resum() : transport.Rwd(); });
    // The check mark shows what the control reports, not what was asked.
    on(m_menu.mnuRep, [this] {
        SWF().setLoop(!SWF().Loop());
        m_menu.mnuRep->setChecked(SWF().Loop());
    });
}

} // namespace vantor
