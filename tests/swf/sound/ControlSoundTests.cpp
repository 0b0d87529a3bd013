// The control with sound: whether or not the machine has a sound device, a
// movie with a stream sound plays on in step with it, and pausing holds it.
#include "SoundTestSupport.h"

#include "swf/control/ShockwaveFlash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace soundtest;

namespace {

bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

TEST(ControlSound, AMovieWithStreamSoundPlaysOnWithOrWithoutADevice)
{
    // 24 frames at 24 a second, each with a PCM block of its time.
    swfbuilder::MovieBuilder movie;
    movie.frameRate(24).frameSize(20, 20);
    movie.rawTag(swfbuilder::tag::SoundStreamHead2, swfbuilder::soundStreamHeadBody({ 3, 1, true, false }, 459));
    auto tone = swfbuilder::sineTone(500, 1.0, 11025);
    for (int frame = 0; frame < 24; ++frame) {
        std::span<const int16_t> block(tone.data() + frame * 459, 459);
        movie.rawTag(swfbuilder::tag::SoundStreamBlock, swfbuilder::pcm16Bytes(block)).showFrame();
    }
    QTemporaryDir folder;
    QFile file(folder.filePath("stream.swf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    auto bytes = movie.build();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    swf::ShockwaveFlash control;
    control.setLoop(false);
    control.setMovie(file.fileName());
    EXPECT_TRUE(waitFor([&] { return control.CurrentFrame() >= 12; })) << "the movie does not stall on its sound";
    control.setPlaying(false);
    int paused = control.CurrentFrame();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(control.CurrentFrame(), paused);
    control.setPlaying(true);
    EXPECT_TRUE(waitFor([&] { return control.CurrentFrame() == 23; }));
}

} // namespace
