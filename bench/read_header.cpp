// Reads the header of a 64 MiB compressed movie and compares the time with
// zlib inflating the same body alone, in one run; reports the peak memory the
// header read needs above the process's baseline.
#include "player/movie/ReadHeader.h"
#include "player/base/ProcessState.h"
#include "tests/support/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// About 64 MiB once compressed.
constexpr size_t BodySize = 80u << 20;

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A movie body of the kind that fills big movies: mostly already-compressed
// media (noise to zlib) with runs of structure between.
std::vector<unsigned char> makeBody()
{
    std::vector<unsigned char> body(BodySize);
    std::mt19937 random(42);
    // RECT 0..11000 x 0..8000 (N = 15), rate 24, 1 frame.
    const unsigned char start[] = { 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x18, 0x01, 0x00 };
    std::copy(std::begin(start), std::end(start), body.begin());
    for (size_t i = sizeof start; i < body.size(); ++i)
        body[i] = ((i >> 12) % 5 == 0) ? static_cast<unsigned char>(i / 64) : static_cast<unsigned char>(random());
    return body;
}

bool writeMovie(const QString& path, const std::vector<unsigned char>& body)
{
    uLongf compressedSize = compressBound(body.size());
    std::vector<unsigned char> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, body.data(), body.size(), 9) != Z_OK)
        return false;
    const auto fileLength = static_cast<uint32_t>(body.size() + 8);
    const char header[8] = { 'C', 'W', 'S', 8, static_cast<char>(fileLength & 0xFF), static_cast<char>((fileLength >> 8) & 0xFF),
        static_cast<char>((fileLength >> 16) & 0xFF), static_cast<char>(fileLength >> 24) };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header, 8);
    file.write(reinterpret_cast<const char*>(compressed.data()), static_cast<qint64>(compressedSize));
    return true;
}

// The floor: inflating the same body from the file, keeping nothing.
double inflateAloneMs(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    file.seek(8);
    z_stream stream {};
    inflateInit(&stream);
    std::vector<char> input(64 * 1024), output(64 * 1024);
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const qint64 got = file.read(input.data(), static_cast<qint64>(input.size()));
            if (got <= 0)
                break;
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = static_cast<uInt>(got);
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
    }
    inflateEnd(&stream);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    qputenv("VANTOR_PLATFORM_ROOT", root.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // zlib is found by name in the system folder, as an installed player finds it.
    QDir(root.path()).mkpath(QStringLiteral("system"));
    QFile::copy(QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1"), root.filePath(QStringLiteral("system/zlib.dll")));
    QDir(root.path()).mkpath(QStringLiteral("app/Backup"));
    vantor::ProcessState state;
    state.AppDir = root.filePath(QStringLiteral("app")) + QLatin1Char('/');
    state.BackupDir = state.AppDir + QStringLiteral("Backup/");
    platform::test::FakeServices services;
    const vantor::MovieEnvironment env { services.messageBox, services.libraries, state.BackupDir, {} };

    const QString moviePath = root.filePath(QStringLiteral("big.swf"));
    {
        const auto body = makeBody();
        if (!writeMovie(moviePath, body)) {
            std::fprintf(stderr, "could not write the test movie\n");
            return 1;
        }
    }
    std::printf("movie: %.1f MiB compressed, %zu MiB uncompressed\n", static_cast<double>(QFileInfo(moviePath).size()) / (1 << 20),
        BodySize >> 20);

    // The first read, in a process that has not decompressed anything yet,
    // shows the memory the header step needs.
    resetPeakResident();
    const long baseline = peakResidentKiB();
    if (!vantor::ReadHeader(env, moviePath, state.CurrentMovie).isEmpty()) {
        std::fprintf(stderr, "ReadHeader failed\n");
        return 1;
    }
    const long peakAbove = peakResidentKiB() - baseline;
    inflateAloneMs(moviePath); // and the file is in the cache from here on

    std::vector<double> headerTimes, inflateTimes;
    for (int run = 0; run < 5; ++run) {
        inflateTimes.push_back(inflateAloneMs(moviePath));
        QElapsedTimer timer;
        timer.start();
        const QString error = vantor::ReadHeader(env, moviePath, state.CurrentMovie);
        headerTimes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!error.isEmpty())
            return 1;
    }
    const double header = median(headerTimes);
    const double floor = median(inflateTimes);
    std::printf("ReadHeader: %.1f ms, inflate alone: %.1f ms, ratio %.3f (goal <= 1.15)\n", header, floor, header / floor);
    std::printf("peak memory above baseline: %.2f MiB (goal < 8)\n", static_cast<double>(peakAbove) / 1024.0);
    std::printf("frame size: %d x %d\n", state.CurrentMovie.Width, state.CurrentMovie.Height);
    return 0;
}
