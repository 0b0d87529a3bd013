#include "bench/BenchSupport.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace bench {

void useOffscreenPlatform()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int countArgument(int argc, char** argv, int index, int fallback, int minimum)
{
    return argc > index ? std::max(minimum, std::atoi(argv[index])) : fallback;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void inThreading(swf::RenderThreading threading, const std::function<void()>& work)
{
    if (threading == swf::RenderThreading::CallingThread) {
        work();
        return;
    }
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        work();
        done.release();
    });
    done.acquire();
}

Timing timeAgainstFloor(int runs, int frames, const std::function<void(int frame)>& ours,
    const std::function<void(int frame)>& floor)
{
    constexpr int chunk = 5;
    std::vector<double> oursMs, floorMs;
    for (int run = 0; run < runs; ++run) {
        qint64 oursNs = 0, floorNs = 0;
        QElapsedTimer timer;
        for (int first = 0; first < frames; first += chunk) {
            const int last = std::min(frames, first + chunk);
            timer.start();
            for (int frame = first; frame < last; ++frame)
                ours(frame);
            oursNs += timer.nsecsElapsed();
            timer.start();
            for (int frame = first; frame < last; ++frame)
                floor(frame);
            floorNs += timer.nsecsElapsed();
        }
        oursMs.push_back(oursNs / 1e6 / frames);
        floorMs.push_back(floorNs / 1e6 / frames);
    }
    return { median(oursMs), median(floorMs) };
}

std::vector<swf::ShapeEdge> curvedLoop(const std::vector<std::pair<int32_t, int32_t>>& corners, uint16_t line)
{
    const size_t count = corners.size();
    auto mid = [&](size_t i) {
        const auto [x0, y0] = corners[i % count];
        const auto [x1, y1] = corners[(i + 1) % count];
        return std::pair<int32_t, int32_t> { (x0 + x1) / 2, (y0 + y1) / 2 };
    };
    std::vector<swf::ShapeEdge> edges;
    for (size_t i = 0; i < count; ++i) {
        swf::ShapeEdge e;
        std::tie(e.fromX, e.fromY) = mid(i);
        std::tie(e.controlX, e.controlY) = corners[(i + 1) % count];
        std::tie(e.toX, e.toY) = mid(i + 1);
        e.curved = true;
        e.fill1 = 1;
        e.line = line;
        edges.push_back(e);
    }
    return edges;
}

namespace {

swf::Rgba colourOf(int i, uint8_t alpha = 255)
{
    return swf::Rgba { static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91), static_cast<uint8_t>(i * 13), alpha };
}

} // namespace

swfbuilder::ShapeBuilder curvedBlob(int i)
{
    swfbuilder::ShapeBuilder shape;
    std::vector<swfbuilder::Stop> stops { { 0, colourOf(i) }, { 255, colourOf(i + 7, 200) } };
    swf::Matrix gradient { 0.004, 0, 0, 0.004, 1000, 1000 };
    swfbuilder::Fill fill = i % 5 == 0 ? swfbuilder::Fill::linear(stops, gradient)
        : i % 5 == 1                   ? swfbuilder::Fill::radial(stops, gradient)
                                       : swfbuilder::Fill::solid(colourOf(i, 180));
    std::optional<swfbuilder::Line> line;
    if (i % 3 == 0)
        line = swfbuilder::Line(2, colourOf(i + 3));
    shape.fill(fill, line);
    const int segments = 54;
    double cx = 50, cy = 50;
    auto radius = [&](int k) { return 30 + 12 * std::sin(k * 0.9 + i); };
    shape.moveTo(cx + radius(0), cy);
    for (int k = 1; k <= segments; ++k) {
        double angle = 2 * M_PI * k / segments;
        double mid = 2 * M_PI * (k - 0.5) / segments;
        double r = radius(k % segments);
        shape.curveTo(cx + radius(k) * 1.05 * std::cos(mid), cy + radius(k) * 1.05 * std::sin(mid),
            cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return shape;
}

swf::RenderScene highQualityScene(const swf::DisplayList& root, swf::ShapeCache& shapes)
{
    swf::RenderScene scene;
    scene.root = &root;
    scene.stage = { 1 / 20.0, 0, 0, 1 / 20.0, 0, 0 };
    scene.quality = swf::Quality::High;
    scene.shapes = &shapes;
    return scene;
}

void printTableHead()
{
    std::printf("| %-26s | %-14s | %9s | %9s | %5s |\n", "scene", "threading", "renderer", "floor", "ratio");
    std::printf("|----------------------------|----------------|-----------|-----------|-------|\n");
}

void printRow(const char* scene, const char* threading, Timing timing)
{
    std::printf("| %-26s | %-14s | %9.2f | %9.2f | %5.2f |\n", scene, threading, timing.ours, timing.floor,
        timing.ours / timing.floor);
}

} // namespace bench
