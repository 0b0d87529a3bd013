// Records a 30-second 550 x 400 movie (12 fps, 60 moving shapes) with
// vantor-render --video and prints the seconds it took per second of movie,
// for each kind of file.
//     record_movie [seconds]
#include "tools/swfbuilder/SwfBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

swfbuilder::MovieBuilder busyMovie(int frames)
{
    swfbuilder::MovieBuilder movie;
    movie.frameSize(550, 400).frameRate(12).backgroundColor({ 240, 240, 230, 255 });
    constexpr int shapes = 60;
    for (int i = 0; i < shapes; ++i) {
        const swf::Rgba colour { uint8_t(40 + i * 3), uint8_t(200 - i * 2), uint8_t(90 + i), 200 };
        movie.defineShape(uint16_t(i + 1), swfbuilder::ShapeBuilder::filledRectangle(0, 0, 30 + i % 20, 20 + i % 15, colour));
    }
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < shapes; ++i) {
            const double x = 275 + 220 * std::sin(frame * 0.05 + i);
            const double y = 200 + 160 * std::cos(frame * 0.07 + i * 0.5);
            if (frame == 0)
                movie.place(uint16_t(i + 1), uint16_t(i + 1), swfbuilder::Placement::at(x, y));
            else
                movie.move(uint16_t(i + 1), swfbuilder::Placement::at(x, y));
        }
        movie.showFrame();
    }
    return movie;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    QTemporaryDir folder;
    const QString moviePath = folder.filePath("busy.swf");
    if (!busyMovie(seconds * 12).save(moviePath.toStdString())) {
        std::fprintf(stderr, "cannot write the movie\n");
        return 1;
    }
    for (const char* extension : { "mp4", "webm" }) {
        const QString out = folder.filePath(QString("busy.") + extension);
        QElapsedTimer timer;
        timer.start();
        const int status = QProcess::execute(VANTOR_RENDER_PATH, { moviePath, "--video", out });
        const double elapsed = double(timer.elapsed()) / 1000;
        if (status != 0) {
            std::fprintf(stderr, "vantor-render failed for .%s\n", extension);
            return 1;
        }
        std::printf("record %d s of 550 x 400 at 12 fps to .%s: %.2f s, %.3f s per second of movie, %lld KiB\n",
            seconds, extension, elapsed, elapsed / seconds, QFileInfo(out).size() / 1024);
    }
    return 0;
}
