#include "player/startup/SetStatus.h"

#include "platform/forms/Label.h"
#include "player/window/frmPlayer.h"

#include <QLoggingCategory>

namespace vantor {

namespace {

// Off unless asked for (QT_LOGGING_RULES="vantor.status.info=true"): lets a
// user or a test follow the status line from outside the window.
Q_LOGGING_CATEGORY(statusLog, "vantor.status", QtWarningMsg)

} // namespace

void SetStatus(const QString& text)
{
    qCInfo(statusLog).noquote() << text;
    if (PlayerWindow* window = existingPlayerWindow())
        window->lblStatus->setCaption(text);
}

} // namespace vantor
