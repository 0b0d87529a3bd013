// Feeds any bytes to the movie loadMovie makes of a JPEG file, and plays and
// draws what comes of them: a picture within the limits in one frame, or an
// error.
#include "swf/control/MoviePlayer.h"
#include "swf/image/ImageLimits.h"
#include "swf/movie/PictureMovie.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture_movie";
    static char* argv[] = { name, nullptr };
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    auto movie = swf::pictureMovie(std::span<const uint8_t>(data, size), 8);
    if (!movie.ok())
        return 0;
    const swf::Rect& frame = (*movie)->header.frameSize;
    if (frame.width() <= 0 || frame.height() <= 0 || frame.width() > int32_t(swf::maxImageSide) * 20
        || frame.height() > int32_t(swf::maxImageSide) * 20 || (*movie)->timeline.frames.size() != 1)
        __builtin_trap();
    swf::MoviePlayer player;
    player.load(*movie);
    player.tick();
    QImage image(32, 24, QImage::Format_ARGB32_Premultiplied);
    player.render(image);
    return 0;
}
