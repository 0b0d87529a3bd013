// What the player window's menu items do.
#include "player/window/frmPlayer.h"

#include "player/movie/ConvertMovie.h"

#include <QAction>

namespace vantor {

void PlayerWindow::connectMenu()
{
    const auto on = [this](QAction* item, auto handler) { connect(item, &QAction::triggered, this, handler); };

    on(menu.mnuOpen, [this] { OpenFlash(); });
    on(menu.mnuClose, [this] { CloseFlash(); });
    on(menu.mnuInfo, [this] { mnuInfo_Click(); });
    on(menu.mnuExit, [this] { mnuExit_Click(); });

    on(menu.mnuDisplay, [this] { mnuDisplay_Click(); });
    on(menu.mnuSideBar, [this] { mnuSideBar_Click(); });
    on(menu.mnuUpdSkin, [this] { mnuUpdSkin_Click(); });
    on(menu.mnuSkinList, [this] { mnuSkinList_Click(0); });
    on(menu.mnuAlphaTweak, [this] { mnuAlphaTweak_Click(); });
    // Disabled from the start; its command converts the open movie on disk.
    on(menu.mnuCompress, [this] { mnuCompress_Click(movieEnvironment(), m_state.CurrentMovie, this); });

    // The menu's play first restores the remembered state, then flips it.
    on(menu.mnuPlay, [this] {
        transport().Resum();
        transport().Play();
    });
    on(menu.mnuStop, [this] { transport().Stp(); });
    // The fast items are switches: a checked one ends its mode.
    on(menu.mnuFFwd, [this] { menu.mnuFFwd->isChecked() ? transport().Resum() : transport().FFwd(); });
    on(menu.mnuRwd, [this] { menu.mnuRwd->isChecked() ? transport().Resum() : transport().Rwd(); });
    // The check mark shows what the control reports, not what was asked.
    on(menu.mnuRep, [this] {
        SWF().setLoop(!SWF().Loop());
        menu.mnuRep->setChecked(SWF().Loop());
    });
}

} // namespace vantor
