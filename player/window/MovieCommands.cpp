// Commands a movie sends to the player through the control's FSCommand.
#include "player/window/frmPlayer.h"

namespace vantor {

void PlayerWindow::SWF_FSCommand(const QString& command, const QString&)
{
    // Every command carries the player's prefix; the open and help commands
    // have no "!" after it. Blanks are not trimmed: " ZIRKOPEN" is no command.
    struct Command {
        const char* name;
        void (*run)(PlayerWindow&);
    };
    static const Command commands[] = {
        { "ZIRKOPEN", [](PlayerWindow& w) { w.OpenFlash(); } },
        { "ZIRK!PLAY", [](PlayerWindow& w) { w.transport().Play(); } },
        { "ZIRK!PROP", [](PlayerWindow& w) { w.mnuInfo_Click(); } },
        // Only the rewind: playing state, fast mode and check marks stay.
        { "ZIRK!STOP", [](PlayerWindow& w) { w.SWF().Rewind(); } },
        { "ZIRK!FFWD", [](PlayerWindow& w) { w.transport().FFwd(); } },
        { "ZIRK!RWD", [](PlayerWindow& w) { w.transport().Rwd(); } },
        { "ZIRK!RESUME", [](PlayerWindow& w) { w.transport().Resum(); } },
        { "ZIRKHELP", [](PlayerWindow& w) { w.mnuHelpMe_Click(); } },
    };
    const QString upper = command.toUpper();
    for (const Command& c : commands) {
        if (upper == QLatin1String(c.name)) {
            c.run(*this);
            return;
        }
    }
}

} // namespace vantor
