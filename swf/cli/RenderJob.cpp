#include "swf/cli/RenderJob.h"

#include "swf/cli/JobSupport.h"
#include "swf/cli/MovieRecording.h"
#include "swf/cli/ProgressLine.h"
#include "swf/cli/WavWriter.h"
#include "swf/control/MoviePlayer.h"
#include "swf/video/VideoFileWriter.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <memory>
#include <vector>

namespace swf {

namespace {

// The scripted input of this tick, in the order given.
void giveInput(MoviePlayer& player, const RenderOptions& options, int tick)
{
    bool any = false;
    for (const ScriptedInput& input : options.inputs) {
        if (input.tick != tick)
            continue;
        for (const InputEvent& event : input.events)
            player.input(event);
        any = true;
    }
    if (any)
        player.runPendingActions();
}

} // namespace

RenderStatus runRenderJob(const RenderOptions& options)
{
    if (!options.video.isEmpty())
        return recordMovie(options);
    ProgressLine progress(stderr, options.lastTick);
    bool quit = false;
    MoviePlayer player;
    if (auto loaded = loadForRendering(player, options, quit, &progress); !loaded) {
        reportError(QString::fromStdString(loaded.error().message));
        return RenderStatus::NotAMovie;
    }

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
    std::unique_ptr<WavWriter> audio;
    if (!options.audioOut.isEmpty()) {
        audio = std::make_unique<WavWriter>(options.audioOut, Mixer::rate, 2);
        if (!audio->open()) {
            reportError(QStringLiteral("cannot write ") + options.audioOut);
            return RenderStatus::Failed;
        }
    }
    const double frameRate = player.frameRate();
    std::vector<int16_t> samples;
    for (int tick = 0; tick <= options.lastTick; ++tick) {
        progress.update(tick);
        if (tick > 0 && !quit)
            player.tick();
        if (!quit && player.hasMovie())
            giveInput(player, options, tick);
        if (audio) {
            samples.assign(static_cast<size_t>(soundFramesOfTick(tick, frameRate)) * 2, 0);
            player.mixAudio(samples);
            if (!audio->write(samples)) {
                progress.clear();
                reportError(QStringLiteral("cannot write ") + options.audioOut);
                return RenderStatus::Failed;
            }
        }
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
    if (audio && !audio->finish()) {
        reportError(QStringLiteral("cannot write ") + options.audioOut);
        return RenderStatus::Failed;
    }
    std::fflush(stdout);
    return RenderStatus::Done;
}

} // namespace swf
