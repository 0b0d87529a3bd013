#include "player/startup/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vantor::Main(app.arguments());
    return app.exec();
}
