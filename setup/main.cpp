#include "setup/frmWelcome.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setup::frmWelcome window;
    window.show();
    return app.exec();
}
