#include "platform/SystemFonts.h"
#include "setup/frmWelcome.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::registerSystemFonts();
    setup::frmWelcome window;
    window.show();
    return app.exec();
}
