// Takes a picture of the player window in each installed skin, the welcome
// movie playing, for the documentation:
//     skin-shots INSTALLED_PROGRAM_FOLDER OUTPUT_FOLDER
// writes OUTPUT_FOLDER/skin-<name>.png. Runs offscreen unless a display is set.
#include "platform/SystemFonts.h"
#include "platform/components/ComponentObjects.h"
#include "platform/linux/LinuxServices.h"
#include "player/startup/Main.h"
#include "player/skin/SkinView.h"
#include "player/window/MovieSession.h"
#include "player/window/frmPlayer.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// processEvents is capped at 10 ms a pass, so the deadline is checked again often while timers,
// painting and playback keep running.
void runEventsFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 marks a bad command line, apart from 1, which the later failures use.
    if (argc != 3) {
        std::fprintf(stderr, "usage: skin-shots INSTALLED_PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    // The temporary folder is removed when main returns. The variable is set before QApplication
    // and the player are created, so anything reading it at startup sees it.
    QTemporaryDir root;
    setenv("VANTOR_PLATFORM_ROOT", root.path().toLocal8Bit().constData(), 1);
    // QT_QPA_PLATFORM has to be set before QApplication is constructed, because the platform
    // plugin is chosen then.
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    platform::registerSystemFonts();

    const QDir program(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    // The library is registered from the installed program folder before the player exists. A
    // failure prints its message and stops with exit code 1.
    const auto registered = platform::RegisterServer(program.filePath(QStringLiteral("pnglib.dll")), false);
    if (!registered.succeeded()) {
        std::fprintf(stderr, "%s\n", qPrintable(registered.error));
        return 1;
    }
    // services is declared before player, so it is destroyed after the player that was given its
    // services.
    const platform::LinuxServices services;
    vantor::Player player(services.services(), program.absolutePath());
    vantor::PlayerWindow& window = player.window();
    window.session().OpenMedia(QString());

    const std::vector<QAction*>& skins = window.skinView().skinEntries();
    for (size_t i = 0; i < skins.size(); ++i) {
        // Triggering the skin's action switches the window to it. The action's data holds the skin
        // name used in the file name.
        skins[i]->trigger();
        // Let the welcome movie play into a frame worth showing.
        runEventsFor(1500);
        const QString name = skins[i]->data().toString();
        const QString file = output.filePath(QStringLiteral("skin-%1.png").arg(name));
        // The .png suffix selects the format. A failed save stops the run and keeps the pictures
        // already written.
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
