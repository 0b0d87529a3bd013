// The time a file manager waits for a movie's thumbnail: vantor-render
// --thumbnail 256 on a typical movie (550 x 400, 200 curved shapes of mixed
// fills), as a whole process and, within it, the thumbnail job alone. Also a
// movie whose first second shows only its background, which makes the job
// look further. Usage: thumbnail [runs]
#include "bench/BenchSupport.h"
#include "swf/cli/ThumbnailJob.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int shapeCount = 200;
constexpr int side = 256;

// The shapes appear after `bareFrames` frames of background and then move
// for two seconds.
std::vector<uint8_t> typicalMovie(int bareFrames)
{
    swfbuilder::MovieBuilder movie;
    movie.frameSize(550, 400).frameRate(24).backgroundColor({ 255, 255, 255, 255 });
    for (int i = 0; i < shapeCount; ++i)
        movie.defineShape(static_cast<uint16_t>(i + 1), bench::curvedBlob(i));
    for (int frame = 0; frame < bareFrames; ++frame)
        movie.showFrame();
    for (int frame = 0; frame < 48; ++frame) {
        for (int k = 0; k < shapeCount; ++k) {
            uint16_t depth = static_cast<uint16_t>(k + 1);
            auto at = swfbuilder::Placement::at((frame * 7 + k * 13) % 450, (frame * 3 + k * 29) % 300);
            if (frame == 0)
                movie.place(static_cast<uint16_t>(k + 1), depth, at);
            else
                movie.move(depth, at);
        }
        movie.showFrame();
    }
    return movie.build();
}

bool writeBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
        == static_cast<qint64>(bytes.size());
}

// Median milliseconds of `runs` calls of work, which returns false on failure.
double medianMs(int runs, const std::function<bool()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!work()) {
            std::fprintf(stderr, "thumbnail: a run failed\n");
            std::exit(1);
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return bench::median(times);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int runs = bench::countArgument(argc, argv, 1, 7, 1);
    QTemporaryDir folder;
    struct Movie {
        const char* name;
        int bareFrames;
    };
    const Movie movies[] = { { "shows at once", 0 }, { "bare first second", 24 } };

    std::printf("thumbnail %dx%d of a 550x400 movie of %d curved shapes, median of %d runs\n", side, side, shapeCount, runs);
    std::printf("%-20s %14s %14s\n", "movie", "job (ms)", "process (ms)");
    for (const Movie& movie : movies) {
        const QString path = folder.filePath(QStringLiteral("movie-%1.swf").arg(movie.bareFrames));
        const QString out = folder.filePath(QStringLiteral("thumb.png"));
        if (!writeBytes(path, typicalMovie(movie.bareFrames))) {
            std::fprintf(stderr, "thumbnail: cannot write the movie\n");
            return 1;
        }
        swf::RenderOptions options;
        options.moviePath = path;
        options.thumbnailSide = side;
        options.out = out;
        double job = medianMs(runs, [&] { return swf::runThumbnailJob(options) == swf::RenderStatus::Done; });
        double process = medianMs(runs, [&] {
            return QProcess::execute(QStringLiteral(VANTOR_RENDER_PATH),
                       { QStringLiteral("--thumbnail"), QString::number(side), QStringLiteral("--out"), out, path })
                == 0;
        });
        std::printf("%-20s %14.1f %14.1f\n", movie.name, job, process);
    }
    return 0;
}
