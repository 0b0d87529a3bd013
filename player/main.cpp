#include "platform/SystemFonts.h"
#include "platform/linux/LinuxServices.h"
#include "player/startup/Main.h"
#include "player/startup/QtTranslations.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // The command line is the movie's path and nothing else: it is taken
    // before Qt sees it, so that a movie named like one of Qt's options
    // ("-reverse", "-style") is opened, not obeyed. Qt gets the program name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    platform::registerSystemFonts();
    const auto translations = vantor::loadQtTranslations();
    if (translations)
        QApplication::installTranslator(translations.get());
    const platform::LinuxServices services;
    const auto player = vantor::Main(arguments, services.services());
    return app.exec();
}
