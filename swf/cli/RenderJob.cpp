#include "swf/cli/RenderJob.h"

#include "swf/cli/WavWriter.h"
#include "swf/control/MoviePlayer.h"
#include "swf/cli/MovieRecording.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace swf {

void printLine(FILE* stream, const QString& line)
{
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void reportError(const QString& message)
{
    printLine(stderr, QStringLiteral("vantor-render: ") + message);
}

QSize frameSizeOf(const Movie& movie)
{
    const Rect& frame = movie.header.frameSize;
    auto side = [](int32_t twips) { return std::clamp(static_cast<int>(std::lround(twips / 20.0)), 1, maxPictureSide); };
    return QSize(side(frame.width()), side(frame.height()));
}

namespace {

QString singlePicturePath(const RenderOptions& options)
{
    QString name = QFileInfo(options.moviePath).completeBaseName() + QStringLiteral(".png");
    if (options.out.isEmpty())
        return name;
    if (QFileInfo(options.out).isDir())
        return QDir(options.out).filePath(name);
    return options.out;
}

} // namespace

Status loadForRendering(MoviePlayer& player, const RenderOptions& options, bool& quit)
{
    // FSCommand "quit" ends the movie as the standalone player does: no
    // further ticks, the pictures show where it stopped.
    PlayerCallbacks callbacks;
    if (options.trace)
        callbacks.trace = [](const QString& line) { printLine(stdout, line); };
    callbacks.fsCommand = [&quit](const QString& command, const QString& arguments) {
        quit = quit || command.compare(QStringLiteral("quit"), Qt::CaseInsensitive) == 0;
        printLine(stderr, QStringLiteral("FSCommand: ") + command + QLatin1Char(' ') + arguments);
    };
    player.setCallbacks(std::move(callbacks));
    player.setScaleMode(options.scaleMode);
    player.setQuality(options.quality);
    SWF_CHECK(player.load(options.moviePath));
    player.runPendingActions();
    return Ok {};
}

RenderStatus runRenderJob(const RenderOptions& options)
{
    if (!options.video.isEmpty())
        return recordMovie(options);
    bool quit = false;
    MoviePlayer player;
    if (auto loaded = loadForRendering(player, options, quit); !loaded) {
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
    // Each tick's sound ends where tick + 1 frame periods end, rounded, so
    // that the whole has exactly the length of the ticks.
    const double frameRate = player.frameRate();
    auto soundEnd = [frameRate](int tick) { return static_cast<int64_t>(std::llround((tick + 1) * Mixer::rate / frameRate)); };
    std::vector<int16_t> samples;
    for (int tick = 0; tick <= options.lastTick; ++tick) {
        if (tick > 0 && !quit)
            player.tick();
        if (!quit && player.hasMovie()) {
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
        if (audio) {
            samples.assign(static_cast<size_t>(soundEnd(tick) - (tick > 0 ? soundEnd(tick - 1) : 0)) * 2, 0);
            player.mixAudio(samples);
            if (!audio->write(samples)) {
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
            reportError(QStringLiteral("cannot write ") + path);
            return RenderStatus::Failed;
        }
    }
    if (audio && !audio->finish()) {
        reportError(QStringLiteral("cannot write ") + options.audioOut);
        return RenderStatus::Failed;
    }
    std::fflush(stdout);
    return RenderStatus::Done;
}

} // namespace swf
