// What composing a skin costs the player window: CreateSkin with the two
// layout runs that follow it at start-up, and the layout alone as a resize
// runs it. Uses the first skin installed beside the build and the PNG
// component this tree built.
//     create_skin [rounds]
#include "platform/components/ComponentObjects.h"
#include "player/base/ProcessState.h"
#include "player/skin/SkinView.h"
#include "player/window/frmPlayer.h"
#include "tests/player/support/RecordingFlashControl.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Figures {
    double median;
    double p99;
    double max;
};

Figures summarise(std::vector<double> costs)
{
    std::sort(costs.begin(), costs.end());
    return { costs[costs.size() / 2], costs[costs.size() * 99 / 100], costs.back() };
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    QTemporaryDir root;
    setenv("VANTOR_PLATFORM_ROOT", root.path().toLocal8Bit().constData(), 1);
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    const auto registered = platform::RegisterServer(QStringLiteral(VANTOR_PNGLIB_PATH), false);
    if (!registered.succeeded()) {
        std::printf("cannot register the PNG component: %s\n", qPrintable(registered.error));
        return 1;
    }
    vantor::ProcessState state;
    state.AppDir = QStringLiteral(VANTOR_ASSETS_DIR) + QLatin1Char('/');
    state.BackupDir = state.AppDir + QStringLiteral("Backup/");
    platform::test::FakeServices services;
    vantor::PlayerWindow window(state, services.services, std::make_unique<vantor::test::RecordingFlashControl>());
    window.Form_Load();
    std::printf("skin %s\n", qPrintable(window.skinView().skinPath()));

    std::vector<double> compose;
    std::vector<double> layout;
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        clock.start();
        window.skinView().CreateSkin();
        window.skinView().UpdateSkin();
        window.skinView().UpdateSkin();
        compose.push_back(double(clock.nsecsElapsed()) / 1e6);

        // A resize: the client size changes and the layout runs once.
        window.setClientSize(QSize(480 + i % 50, 368 + i % 30));
        clock.start();
        window.skinView().UpdateSkin();
        layout.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const Figures c = summarise(compose);
    const Figures l = summarise(layout);
    std::printf("CreateSkin + 2 x UpdateSkin, %d rounds: median %.3f ms, p99 %.3f ms, max %.3f ms (goal: under 30 ms)\n",
        rounds, c.median, c.p99, c.max);
    std::printf("UpdateSkin after a resize, %d rounds: median %.4f ms, p99 %.4f ms, max %.4f ms (goal: under 1 ms)\n",
        rounds, l.median, l.p99, l.max);
    return 0;
}
