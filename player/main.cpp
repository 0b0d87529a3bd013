#include "platform/SystemFonts.h"
#include "player/startup/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::registerSystemFonts();
    vantor::Main(app.arguments());
    return app.exec();
}
