// Plays any bytes as a movie for a few frames and draws them: whatever the
// reader accepts must also be safe for the timeline, the actions and the
// renderer.
#include "swf/control/MoviePlayer.h"
#include "swf/format/MovieReader.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_movie_player";
    static char* argv[] = { name, nullptr };
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    swf::Result<swf::Movie> movie = swf::readMovie(std::span<const uint8_t>(data, size));
    if (!movie.ok())
        return 0;
    swf::MoviePlayer player;
    // A script that never ends would run for the movie's time-out (15 s, or
    // what its ScriptLimits ask) on every frame; a short one keeps each
    // input well inside the fuzzer's own time-out and still stops it.
    player.setScriptTimeLimit(std::chrono::milliseconds(10));
    player.load(std::make_shared<const swf::Movie>(std::move(movie).value()));
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    player.render(image);
    // A tenth of a second of sound a tick reaches the sound decoders.
    std::vector<int16_t> sound(4410 * 2);
    // The mouse and the keys, at places and keys taken from the last bytes
    // so that buttons, clip events and listeners are reached.
    const swf::Rect& frame = player.hasMovie() ? player.movie().header.frameSize : swf::Rect {};
    for (int tick = 0; tick < 6; ++tick) {
        uint8_t a = size > 0 ? data[size - 1 - static_cast<size_t>(tick) % size] : 0;
        uint8_t b = size > 1 ? data[size - 2 - static_cast<size_t>(tick) % (size - 1)] : 0;
        player.input(swf::MouseMoved { frame.width() / 20.0 * a / 255, frame.height() / 20.0 * b / 255 });
        player.input(tick % 2 ? swf::InputEvent(swf::MouseReleased {}) : swf::InputEvent(swf::MousePressed { tick == 4 }));
        player.input(swf::KeyPressed { a, b });
        if (tick == 3)
            player.input(swf::MouseLeft {});
        player.tick();
        player.mixAudio(sound);
        player.input(swf::KeyReleased { a, b });
    }
    player.gotoFrame(0);
    player.gotoFrame(player.totalFrames() / 2);
    player.mixAudio(sound);
    player.render(image);
    return 0;
}
