#pragma once

// What the rendering benchmarks share: their command line, the timing of
// the renderer against its floor, and the table they print.

#include "swf/render/PoolRendering.h"

#include <functional>
#include <vector>

namespace bench {

// Has Qt draw offscreen unless QT_QPA_PLATFORM says otherwise; called before
// the QGuiApplication is made.
void useOffscreenPlatform();

// Command line argument `index` as a whole number of at least `minimum`, or
// `fallback` when it is not given.
int countArgument(int argc, char** argv, int index, int fallback, int minimum);

double median(std::vector<double> values);

// Runs work on the calling thread, or as one task of Qt's global pool that
// is waited for: the two ways the renderer can be run.
void inThreading(swf::RenderThreading threading, const std::function<void()>& work);

struct Timing {
    double ours, floor;
};

// Median milliseconds per frame of the renderer's frames and of the floor's:
// the same picture drawn straight with QPainter. Within a run the two
// alternate every few frames, so that load from elsewhere on the machine
// hits both alike.
Timing timeAgainstFloor(int runs, int frames, const std::function<void(int frame)>& ours,
    const std::function<void(int frame)>& floor);

// A table of scenes with their threading, both times and the ratio.
void printTableHead();
void printRow(const char* scene, const char* threading, Timing timing);

} // namespace bench
