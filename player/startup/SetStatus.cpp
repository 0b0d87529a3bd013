#include "player/startup/SetStatus.h"

#include "player/window/frmPlayer.h"

namespace vantor {

void SetStatus(const QString& text)
{
    frmPlayer().lblStatus()->setText(text);
}

} // namespace vantor
