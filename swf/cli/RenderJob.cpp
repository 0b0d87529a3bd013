#include "swf/cli/RenderJob.h"

#include "swf/cli/JobSupport.h"
#include "swf/cli/ProgressLine.h"
#include "swf/control/MoviePlayer.h"

#include <QDir>
#include <QImage>

#include <cstdio>

namespace swf {

RenderStatus runRenderJob(const RenderOptions& options)
{
    ProgressLine progress(stderr, options.lastTick);
    // FSCommand "quit" ends the movie as the standalone player does: no
    // further ticks, the pictures show where it stopped.
    bool quit = false;
    MoviePlayer player;
    PlayerCallbacks callbacks;
    if (options.trace)
        callbacks.trace = [&progress](const QString& line) {
            progress.clear();
            printLine(stdout, line);
        };
    callbacks.fsCommand = [&quit, &progress](const QString& command, const QString& arguments) {
        quit = quit || command.compare(QStringLiteral("quit"), Qt::CaseInsensitive) == 0;
        progress.clear();
        printLine(stderr, QStringLiteral("FSCommand: ") + command + QLatin1Char(' ') + arguments);
    };
    player.setCallbacks(std::move(callbacks));
    player.setScaleMode(options.scaleMode);
    player.setQuality(options.quality);

    if (auto loaded = player.load(options.moviePath); !loaded) {
        reportError(QString::fromStdString(loaded.error().message));
        return RenderStatus::NotAMovie;
    }
    player.runPendingActions();

    QDir folder;
    if (options.range) {
        folder = QDir(options.out.isEmpty() ? QStringLiteral(".") : options.out);
        if (!folder.mkpath(QStringLiteral("."))) {
            reportError(QStringLiteral("cannot create the folder ") + folder.path());
            return RenderStatus::Failed;
        }
    }

    QImage picture(options.size.value_or(frameSizeOf(player.movie())), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        reportError(QStringLiteral("cannot allocate the picture"));
        return RenderStatus::Failed;
    }
    for (int tick = 0; tick <= options.lastTick; ++tick) {
        progress.update(tick);
        if (tick > 0 && !quit)
            player.tick();
        if (tick < options.firstTick || !player.hasMovie())
            continue;
        player.render(picture);
        QString path = options.range ? folder.filePath(QStringLiteral("frame-%1.png").arg(tick, 5, 10, QLatin1Char('0')))
                                     : singlePicturePath(options);
        if (!picture.save(path, "PNG")) {
            progress.clear();
            reportError(QStringLiteral("cannot write ") + path);
            return RenderStatus::Failed;
        }
    }
    progress.clear();
    std::fflush(stdout);
    return RenderStatus::Done;
}

} // namespace swf
