/*
 * Passes the address to QDesktopServices and returns whether it opened.
 */
#include "platform/linux/LinuxServices.h"

#include <QDesktopServices>

namespace platform {

bool DesktopShell::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace platform
