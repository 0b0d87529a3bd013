// Bitmap benchmark, three figures:
//  1. 50 pictures of 256 x 256, each shown through its own rectangle with a
//     clipped bitmap fill, scaled and rotated anew every frame at 550 x 400,
//     high quality: ms per frame through the renderer against the floor, the
//     same images drawn straight with QPainter (drawImage under the same
//     matrices) in the same run.
//  2. The memory a movie holding 40 MiB of decoded bitmaps (160 JPEG
//     pictures of 256 x 256) costs once loaded: heap in use (glibc's
//     mallinfo2) and resident size, before and after, against the pixels.
//  3. The time to show that movie's first frame: MoviePlayer::load() of the
//     file (read, decode, prepare) and the first render().
//
//     render_bitmaps [runs] [frames]     (defaults: 5 runs of 100 frames)
#include "bench/BenchSupport.h"
#include "swf/control/MoviePlayer.h"
#include "swf/format/MovieReader.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/ShapeObject.h"
#include "swf/render/MovieBitmaps.h"
#include "swf/render/QtConversions.h"
#include "swf/render/Renderer.h"
#include "swf/render/ShapeCache.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr int width = 550, height = 400;
constexpr double twips = 20;
constexpr int side = 256;

// A picture with smooth colour and some noise, as photographs have.
swfbuilder::Picture photo(int index)
{
    std::mt19937 random(uint32_t(index) * 7919u + 1);
    std::uniform_int_distribution<int> noise(-12, 12);
    swfbuilder::Picture picture = swfbuilder::Picture::filled(side, side, {});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto channel = [&](double phase) {
                const double wave = 127 + 100 * std::sin(x * 0.03 + phase + index) * std::cos(y * 0.02 - phase);
                return uint8_t(std::clamp(int(wave) + noise(random), 0, 255));
            };
            picture.at(x, y) = { channel(0), channel(2), channel(4), 255 };
        }
    }
    return picture;
}

// Bitmaps 1..count as JPEG2 tags, and shapes count+1.. showing each through
// its own rectangle, placed in a grid on the first frame.
swfbuilder::MovieBuilder pictureMovie(int count, double placedScale)
{
    swfbuilder::MovieBuilder movie;
    movie.frameSize(width, height);
    const int columns = int(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        const auto id = uint16_t(i + 1), shape = uint16_t(count + i + 1);
        movie.defineBitmap(swfbuilder::BitmapBuilder::defineBitsJpeg2(id, swfbuilder::encodeJpeg(photo(i), 85)));
        swfbuilder::ShapeBuilder rectangle;
        rectangle.fill(swfbuilder::Fill::bitmap(id, { twips, 0, 0, twips, 0, 0 }, swfbuilder::FillKind::ClippedBitmap))
            .rectangle(0, 0, side, side);
        movie.defineShape(shape, rectangle);
        swfbuilder::Placement at;
        at.matrix = swf::Matrix { placedScale, 0, 0, placedScale, (i % columns) * width * twips / columns,
            (i / columns) * height * twips / columns };
        movie.place(shape, uint16_t(i + 1), at);
    }
    return movie;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t residentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

struct Animated {
    swf::DisplayObject* object;
    double x, y, angle, spin, scale;
};

void animate(const std::vector<Animated>& animated, int frame)
{
    for (const Animated& a : animated) {
        const double turn = a.angle + a.spin * frame, s = a.scale * (1 + 0.15 * std::sin(frame * 0.05 + a.angle));
        // Turn about the picture's centre.
        const double c = std::cos(turn) * s, n = std::sin(turn) * s, half = side / 2.0 * twips;
        a.object->matrix = { c, n, -n, c, a.x * twips - (c * half - n * half), a.y * twips - (n * half + c * half) };
    }
}

void benchmarkFrames(int runs, int frames)
{
    constexpr int count = 50;
    const swf::Movie movie = *swf::readMovie(pictureMovie(count, 1).build());
    swf::MovieBitmaps bitmaps(movie);
    swf::ShapeCache shapes(&bitmaps);
    shapes.prepareAll(movie);

    swf::DisplayList root;
    std::vector<Animated> animated;
    std::vector<QImage> images;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        const auto& shape = std::get<std::shared_ptr<const swf::ShapeDefinition>>(movie.dictionary.at(uint16_t(count + i + 1)));
        auto object = std::make_unique<swf::ShapeObject>(shape);
        object->depth = uint16_t(i + 1);
        animated.push_back({ object.get(), unit(random) * width, unit(random) * height, unit(random) * 6.28,
            (unit(random) - 0.5) * 0.1, 0.3 + 0.5 * unit(random) });
        root.objects()[object->depth] = std::move(object);
        images.push_back(bitmaps.bitmap(uint16_t(i + 1)));
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    swf::Renderer renderer;
    const swf::RenderScene scene = bench::highQualityScene(root, shapes);

    const bench::Timing timing = bench::timeAgainstFloor(
        runs, frames,
        [&](int frame) {
            animate(animated, frame);
            renderer.render(image, scene);
        },
        [&](int frame) {
            animate(animated, frame);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            for (size_t i = 0; i < animated.size(); ++i) {
                // The fill's matrix is a plain scale of 20 twips a pixel.
                painter.setTransform(QTransform::fromScale(twips, twips)
                    * swf::toQTransform(scene.stage * animated[i].object->matrix));
                painter.drawImage(QPointF(0, 0), images[i]);
            }
        });
    std::printf("| %-36s | %9.2f | %9.2f | %5.2f |\n", "50 pictures 256 x 256, turning", timing.ours, timing.floor,
        timing.ours / timing.floor);
}

void benchmarkLoading()
{
    constexpr int count = 160; // 160 x 256 x 256 x 4 bytes = 40 MiB
    const double pixelBytes = double(count) * side * side * 4;
    QTemporaryDir folder;
    const std::string path = (folder.path() + "/pictures.swf").toStdString();
    {
        const std::vector<uint8_t> bytes = pictureMovie(count, 0.1).compressed(true).build();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        std::printf("movie file: %.1f MiB compressed, %d bitmaps, %.1f MiB of pixels\n\n", bytes.size() / 1048576.0,
            count, pixelBytes / 1048576.0);
    }
    malloc_trim(0);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    swf::MoviePlayer player;
    const size_t heapBefore = heapInUse(), residentBefore = residentBytes();
    QElapsedTimer timer;
    timer.start();
    const auto loaded = player.load(QString::fromStdString(path));
    const double loadMs = timer.nsecsElapsed() / 1e6;
    player.render(image);
    const double firstFrameMs = timer.nsecsElapsed() / 1e6;
    if (!loaded.ok()) {
        std::printf("load failed: %s\n", loaded.error().message.c_str());
        return;
    }
    malloc_trim(0);
    const double heap = double(heapInUse() - heapBefore), resident = double(residentBytes() - residentBefore);
    std::printf("| %-36s | %9.1f MiB | %6.3f x pixels |\n", "heap in use after loading", heap / 1048576.0,
        heap / pixelBytes);
    std::printf("| %-36s | %9.1f MiB | %6.3f x pixels |\n", "resident size after loading and a frame",
        resident / 1048576.0, resident / pixelBytes);
    std::printf("\n| %-36s | %9.1f ms |\n", "load (read, decode, prepare)", loadMs);
    std::printf("| %-36s | %9.1f ms |\n", "first frame shown (load + render)", firstFrameMs);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int runs = bench::countArgument(argc, argv, 1, 5, 1);
    const int frames = bench::countArgument(argc, argv, 2, 100, 1);

    std::printf("550 x 400, high quality; ms per frame, median of %d runs of %d frames\n\n", runs, frames);
    std::printf("| %-36s | %9s | %9s | %5s |\n", "scene", "renderer", "floor", "ratio");
    std::printf("|--------------------------------------|-----------|-----------|-------|\n");
    benchmarkFrames(runs, frames);
    std::printf("\nratio = renderer / floor (goal: <= 1.25)\n\n");
    benchmarkLoading();
    std::printf("\ngoal: memory no more than the decoded pixels plus 10 %% (1.100 x)\n");
    return 0;
}
