#include "swf/cli/MovieRecording.h"

#include "swf/cli/JobSupport.h"
#include "swf/cli/ProgressLine.h"
#include "swf/video/VideoFileWriter.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace swf {

namespace {

// Whether the recording of the whole movie is over after this tick.
class EndWatch {
public:
    EndWatch(int heldTicks) : m_heldTicks(heldTicks) { }

    bool over(const MoviePlayer& player, bool soundPlaying)
    {
        const int frame = player.currentFrame();
        const int total = player.totalFrames();
        if (total > 1 && frame == total - 1 && m_lastFrame != frame)
            return true;
        // A stop, or a timeline of one frame, that holds with nothing heard.
        const bool held = (!player.playing() || total <= 1) && frame == m_lastFrame && !soundPlaying;
        m_heldFor = held ? m_heldFor + 1 : 0;
        m_lastFrame = frame;
        return m_heldFor >= m_heldTicks;
    }

private:
    int m_heldTicks;
    int m_heldFor = 0;
    int m_lastFrame = -1;
};

} // namespace

RenderStatus recordMovie(const RenderOptions& options)
{
    const int64_t firstTick = options.range ? options.firstTick : 0;
    ProgressLine progress(stderr, options.ticksGiven ? options.lastTick : -1);
    bool quit = false;
    MoviePlayer player;
    if (auto loaded = loadForRendering(player, options, quit, &progress); !loaded) {
        reportError(QString::fromStdString(loaded.error().message));
        return RenderStatus::NotAMovie;
    }
    const double frameRate = player.frameRate();
    QImage picture(options.size.value_or(frameSizeOf(player.movie())), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        reportError(QStringLiteral("cannot allocate the picture"));
        return RenderStatus::Failed;
    }
    auto writer = VideoFileWriter::create(
        options.video.toStdString(), RecordingFormat { picture.width(), picture.height(), frameRate });
    if (!writer) {
        reportError(QString::fromStdString(writer.error().message));
        return RenderStatus::Failed;
    }

    int64_t lastTick = options.ticksGiven ? options.lastTick : INT64_MAX;
    if (options.maxSeconds)
        lastTick = std::min(lastTick, firstTick + std::max<int64_t>(1, std::llround(*options.maxSeconds * frameRate)) - 1);
    EndWatch end(std::max(1, int(std::lround(frameRate))));
    std::vector<int16_t> samples;

    for (int64_t tick = 0; tick <= lastTick; ++tick) {
        if (tick > 0 && !quit)
            player.tick();
        samples.assign(size_t(soundFramesOfTick(tick, frameRate)) * 2, 0);
        player.mixAudio(samples);
        if (tick < firstTick)
            continue;
        player.render(picture);
        Status written = (*writer)->addPicture(picture.constBits(), int(picture.bytesPerLine()));
        if (written)
            written = (*writer)->addSound(samples);
        if (!written) {
            progress.clear();
            reportError(QString::fromStdString(written.error().message));
            return RenderStatus::Failed;
        }
        progress.update(int(std::min<int64_t>(tick, INT32_MAX)));
        const bool soundPlaying = std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
        if (!options.ticksGiven && (end.over(player, soundPlaying) || quit))
            break;
    }
    progress.clear();
    if (Status finished = (*writer)->finish(); !finished) {
        reportError(QString::fromStdString(finished.error().message));
        return RenderStatus::Failed;
    }
    return RenderStatus::Done;
}

} // namespace swf
