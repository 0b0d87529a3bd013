// What the position bar's update tick costs the user-interface thread while
// the welcome movie plays in the real player window, and how much memory the
// player program holds with the welcome movie open.
//     update_tick [ticks [installed-vantor]]
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "player/base/ProcessState.h"
#include "player/window/ControlBar.h"
#include "player/window/MovieSession.h"
#include "player/window/PositionBar.h"
#include "player/window/frmPlayer.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void runEventsFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// VmRSS and VmHWM of a process, in KiB.
std::pair<long, long> residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    long rss = -1;
    long peak = -1;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return { rss, peak };
}

void measureTicks(vantor::PlayerWindow& window, const QString& welcome, int ticks)
{
    window.session().OpenMedia(welcome);
    window.controlBar().setUpdating(false); // the bench drives the ticks itself
    runEventsFor(500);

    std::vector<double> costs;
    costs.reserve(static_cast<size_t>(ticks));
    QElapsedTimer clock;
    for (int i = 0; i < ticks; ++i) {
        // Let the movie advance between ticks, as it does in 300 ms.
        runEventsFor(2);
        clock.start();
        window.controlBar().positionBar().tick();
        costs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(costs.begin(), costs.end());
    double sum = 0;
    for (double c : costs)
        sum += c;
    std::printf("update tick (Update + status, welcome movie playing), %d ticks:\n", ticks);
    std::printf("  mean %.4f ms, median %.4f ms, p99 %.4f ms, max %.4f ms (goal: under 0.2 ms)\n", sum / ticks,
        costs[costs.size() / 2], costs[costs.size() * 99 / 100], costs.back());
    std::printf("  time text at the end: %s\n", qPrintable(window.controlBar().timeLabel().caption()));
}

void measurePlayerMemory(const QString& program, const QString& root)
{
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTOR_PLATFORM_ROOT"), root);
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(environment);
    player.start(program, {});
    if (!player.waitForStarted()) {
        std::printf("player memory: could not start %s\n", qPrintable(program));
        return;
    }
    QThread::sleep(4);
    const auto [rss, peak] = residentKiB(player.processId());
    player.kill();
    player.waitForFinished();
    std::printf("player %s with the welcome movie open (%s):\n", qPrintable(program),
        environment.contains(QStringLiteral("DISPLAY")) ? "X display" : "offscreen");
    std::printf("  resident %.1f MiB, peak resident %.1f MiB (goal: under 80 MiB)\n", rss / 1024.0, peak / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
    QTemporaryDir root;
    setenv("VANTOR_PLATFORM_ROOT", root.path().toLocal8Bit().constData(), 1);
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("media"));
    QDir(install.path()).mkpath(QStringLiteral("Backup"));
    vantor::ProcessState state;
    state.AppDir = install.path() + QLatin1Char('/');
    state.BackupDir = state.AppDir + QStringLiteral("Backup/");
    const QString welcome = state.AppDir + QStringLiteral("media/welcome.swf");
    if (!QFile::copy(QStringLiteral(VANTOR_WELCOME_MOVIE), welcome)) {
        std::printf("welcome movie missing: %s\n", VANTOR_WELCOME_MOVIE);
        return 1;
    }
    platform::test::FakeServices services;
    vantor::PlayerWindow window(state, services.services);
    window.Form_Load();
    measureTicks(window, welcome, ticks);
    measurePlayerMemory(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VANTOR_PLAYER_PATH), root.path());
    return 0;
}
