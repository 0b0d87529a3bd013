// Commands a movie sends to the player through the control's FSCommand.
#include "player/window/MovieSession.h"

#include "player/components/FlashControl.h"
#include "player/window/ControlBar.h"
#include "player/window/Transport.h"

namespace vantor {

void MovieSession::SWF_FSCommand(const QString& command, const QString&)
{
    // Every command carries the player's prefix; the open and help commands
    // have no "!" after it. Blanks are not trimmed: " ZIRKOPEN" is no command.
    struct Command {
        const char* name;
        void (*run)(MovieSession&);
    };
    static const Command commands[] = {
        { "ZIRKOPEN", [](MovieSession& s) { s.OpenFlash(); } },
        { "ZIRK!PLAY", [](MovieSession& s) { s.m_bar.transport().Play(); } },
        { "ZIRK!PROP", [](MovieSession& s) { s.mnuInfo_Click(); } },
        // Only the rewind: playing state, fast mode and check marks stay.
        { "ZIRK!STOP", [](MovieSession& s) { s.m_swf.Rewind(); } },
        { "ZIRK!FFWD", [](MovieSession& s) { s.m_bar.transport().FFwd(); } },
        { "ZIRK!RWD", [](MovieSession& s) { s.m_bar.transport().Rwd(); } },
        { "ZIRK!RESUME", [](MovieSession& s) { s.m_bar.transport().Resum(); } },
        { "ZIRKHELP", [](MovieSession& s) { s.m_help(); } },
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
