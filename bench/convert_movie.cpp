// Converts a 64 MiB movie in place, compressed and back, through the player's
// routines, and compares each conversion with zlib doing the same work in
// memory (compress2 at level 9, uncompress) on the same bytes. Also reports
// the peak memory each step needs above the process's baseline.
//     convert_movie [RUNS]
// RUNS (5 by default) can be 1 for a run under callgrind, which then
// instruments and counts the two conversions alone, each in a part of its
// own:
//     valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no convert_movie 1
#include "player/movie/CompressData.h"
#include "player/movie/CompressMovie.h"
#include "player/movie/DecompressMovie.h"
#include "player/base/ProcessState.h"
#include "tests/support/FakeServices.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int64_t MovieSize = 64 << 20;
constexpr int DefaultRuns = 5;

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Runs step and returns the peak resident memory it added, in KiB.
long peakAboveBaselineKiB(const std::function<void()>& step)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long baseline = statusKiB("VmHWM");
    step();
    return statusKiB("VmHWM") - baseline;
}

// Each step starts with nothing of the earlier steps still waiting to be
// written to disk, so that no step pays for another's writes.
double timeMs(const std::function<void()>& step)
{
    sync();
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Under callgrind (started with instrumentation off), the step alone is
// instrumented, counted and written out as a part named after it; otherwise
// the step just runs.
void profiled(const char* name, const std::function<void()>& step)
{
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    step();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A movie of the kind that grows large: many shapes of many edges, placed on
// a long timeline, authored with the test movie builder. The outlines repeat
// with variations, as drawn artwork does, so the body compresses about as
// well as real movies do.
QByteArray makeMovie()
{
    std::mt19937 random(7);
    const swf::Rgba palette[] = { { 200, 30, 30 }, { 30, 160, 60 }, { 40, 70, 200 }, { 240, 200, 20 }, { 90, 90, 90 }, { 250, 250, 250 } };
    swfbuilder::MovieBuilder movie;
    movie.version(8).frameSize(550, 400).compressed(false);
    const int shapes = 60000;
    const int corners = 440;
    for (int id = 1; id <= shapes; ++id) {
        std::vector<std::pair<double, double>> points;
        const double cx = static_cast<double>(random() % 500);
        const double cy = static_cast<double>(random() % 350);
        const int wobble = static_cast<int>(random() % 5);
        for (int i = 0; i < corners; ++i) {
            const double angle = 6.283185307 * i / corners;
            const double radius = 20.0 + ((i * (wobble + 1)) % 9) + (random() % 4 == 0 ? static_cast<double>(random() % 3) : 0.0);
            points.emplace_back(std::round(cx + radius * std::cos(angle)), std::round(cy + radius * std::sin(angle)));
        }
        swfbuilder::ShapeBuilder shape;
        shape.fill(swfbuilder::Fill::solid(palette[random() % 6]), swfbuilder::Line(1, { 0, 0, 0 }));
        shape.polygon(points);
        movie.defineShape(static_cast<uint16_t>(id), shape);
        movie.place(static_cast<uint16_t>(id), static_cast<uint16_t>(1 + id % 200));
        if (id % 200 == 0)
            movie.showFrame();
    }
    const std::vector<uint8_t> bytes = movie.build();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString zlibFile()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&zlibVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

vantor::MovieInfo recordOf(const QString& path, const QByteArray& bytes)
{
    vantor::MovieInfo info;
    info.Compressed = bytes.startsWith("CWS");
    info.Path = path;
    info.FileSize = bytes.size();
    return info;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    qputenv("VANTOR_PLATFORM_ROOT", root.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;

    // zlib is found by name in the system folder, as an installed player finds it.
    QDir(root.path()).mkpath(QStringLiteral("system"));
    QFile::copy(zlibFile(), root.filePath(QStringLiteral("system/zlib.dll")));
    QDir(root.path()).mkpath(QStringLiteral("app/Backup"));
    vantor::ProcessState state;
    state.AppDir = root.filePath(QStringLiteral("app")) + QLatin1Char('/');
    state.BackupDir = state.AppDir + QStringLiteral("Backup/");
    // No window: the conversions write their progress nowhere.
    platform::test::FakeServices services;
    const vantor::MovieEnvironment env { services.messageBox, services.libraries, state.BackupDir, {} };
    const QString moviePath = root.filePath(QStringLiteral("big.swf"));

    QByteArray plain = makeMovie();
    if (plain.size() < MovieSize) {
        std::fprintf(stderr, "the movie came out at %lld bytes, short of 64 MiB\n", static_cast<long long>(plain.size()));
        return 1;
    }
    const QByteArray body = plain.mid(8);
    std::printf("movie: %.1f MiB uncompressed (FWS)\n", static_cast<double>(plain.size()) / (1 << 20));

    std::vector<double> compressTimes, compress2Times, decompressTimes, uncompressTimes;
    long compressPeak = 0, compress2Peak = 0, decompressPeak = 0, uncompressPeak = 0;
    QByteArray compressed;
    for (int run = 0; run < runs; ++run) {
        QDir(state.BackupDir).removeRecursively();
        QDir().mkpath(state.BackupDir);

        if (!writeFile(moviePath, plain))
            return 1;
        QString result;
        const auto compressStep = [&] {
            profiled("CompressMovie", [&] { result = vantor::CompressMovie(env, recordOf(moviePath, plain), 9); });
        };
        if (run == 0)
            compressPeak = peakAboveBaselineKiB([&] { compressTimes.push_back(timeMs(compressStep)); });
        else
            compressTimes.push_back(timeMs(compressStep));
        if (result.isEmpty()) {
            std::fprintf(stderr, "CompressMovie failed\n");
            return 1;
        }
        compressed = readFile(moviePath);

        const auto compress2Step = [&] {
            uLongf size = static_cast<uLongf>(vantor::CompressedCapacity(body.size()));
            QByteArray output(static_cast<qsizetype>(size), Qt::Uninitialized);
            compress2(reinterpret_cast<Bytef*>(output.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
                static_cast<uLong>(body.size()), 9);
        };
        if (run == 0)
            compress2Peak = peakAboveBaselineKiB([&] { compress2Times.push_back(timeMs(compress2Step)); });
        else
            compress2Times.push_back(timeMs(compress2Step));

        const auto decompressStep = [&] {
            profiled("DecompressMovie", [&] { result = vantor::DecompressMovie(env, recordOf(moviePath, compressed), false); });
        };
        if (run == 0)
            decompressPeak = peakAboveBaselineKiB([&] { decompressTimes.push_back(timeMs(decompressStep)); });
        else
            decompressTimes.push_back(timeMs(decompressStep));
        if (result.isEmpty() || readFile(moviePath) != plain) {
            std::fprintf(stderr, "DecompressMovie failed or changed the movie\n");
            return 1;
        }

        const QByteArray stream = compressed.mid(8);
        const auto uncompressStep = [&] {
            uLongf size = static_cast<uLongf>(plain.size());
            QByteArray output(static_cast<qsizetype>(size), Qt::Uninitialized);
            uncompress(reinterpret_cast<Bytef*>(output.data()), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                static_cast<uLong>(stream.size()));
        };
        if (run == 0)
            uncompressPeak = peakAboveBaselineKiB([&] { uncompressTimes.push_back(timeMs(uncompressStep)); });
        else
            uncompressTimes.push_back(timeMs(uncompressStep));
    }

    const double mib = 1 << 20;
    const auto n = static_cast<double>(body.size());
    const double twoBuffers = (n + static_cast<double>(vantor::CompressedCapacity(body.size()))) / mib;
    std::printf("compressed: %.1f MiB (%.2f:1)\n", static_cast<double>(compressed.size()) / mib,
        static_cast<double>(plain.size()) / static_cast<double>(compressed.size()));
    // The machine is shared: medians show the typical run, the best runs
    // what the work itself costs when nothing else competes for the cores.
    const auto report = [](const char* ours, const std::vector<double>& oursMs, const char* zlib, const std::vector<double>& zlibMs) {
        const double best = *std::min_element(oursMs.begin(), oursMs.end());
        const double zlibBest = *std::min_element(zlibMs.begin(), zlibMs.end());
        std::printf("%s: median %.0f ms (best %.0f), %s: median %.0f ms (best %.0f), ratio %.3f (best %.3f; goal <= 1.1)\n", ours,
            median(oursMs), best, zlib, median(zlibMs), zlibBest, median(oursMs) / median(zlibMs), best / zlibBest);
    };
    report("compress in place", compressTimes, "compress2 alone", compress2Times);
    report("decompress in place", decompressTimes, "uncompress alone", uncompressTimes);
    std::printf("peak memory above baseline, compress in place: %.1f MiB (goal <= %.1f, the body and the output buffer)\n",
        static_cast<double>(compressPeak) / 1024.0, twoBuffers);
    std::printf("peak memory above baseline, compress2 alone: %.1f MiB\n", static_cast<double>(compress2Peak) / 1024.0);
    std::printf("peak memory above baseline, decompress in place: %ld KiB (streamed)\n", decompressPeak);
    std::printf("peak memory above baseline, uncompress alone: %.1f MiB\n", static_cast<double>(uncompressPeak) / 1024.0);
    return 0;
}
