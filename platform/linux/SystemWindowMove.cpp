/*
 * Hands window moves to QWindow::startSystemMove and exit requests to QCoreApplication::exit,
 * which leaves the main event loop with the given code.
 */
#include "platform/linux/LinuxServices.h"

#include <QCoreApplication>
#include <QWindow>

namespace platform {

bool SystemWindowMove::startSystemMove(QWindow* window)
{
    return window->startSystemMove();
}

void ApplicationExit::exit(int code)
{
    QCoreApplication::exit(code);
}

} // namespace platform
