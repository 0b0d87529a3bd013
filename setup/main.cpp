#include "platform/SystemFonts.h"
#include "platform/linux/LinuxServices.h"
#include "setup/frmWelcome.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::registerSystemFonts();
    const platform::LinuxServices services;
    // The libraries it installs lie next to it.
    setup::frmWelcome window(services.services(), services.services().folders.programFolder());
    // The start sequence runs inside the event loop, so that "Выход" pressed
    // while the checks run can end it.
    QTimer::singleShot(0, &window, &setup::frmWelcome::Form_Load);
    return app.exec();
}
