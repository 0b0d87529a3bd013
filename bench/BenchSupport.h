#pragma once

// What the rendering benchmarks share: their command line, the timing of
// the renderer against its floor, and the table they print.

#include "swf/format/ShapeDefinition.h"
#include "swf/render/PoolRendering.h"
#include "swf/render/RenderScene.h"
#include "tools/swfbuilder/ShapeBuilder.h"

#include <cstdint>
#include <functional>
#include <utility>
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

// A closed outline of quadratic curves through the midpoints between the
// corners, each corner the control point of its curve, filled on the right
// (fill1) and drawn with the given line.
std::vector<swf::ShapeEdge> curvedLoop(const std::vector<std::pair<int32_t, int32_t>>& corners, uint16_t line = 0);

// Shape number i of a generated movie: a closed curved outline of 54
// segments in a 100-pixel square, with a solid, linear or radial fill and,
// for every third, a stroke.
swfbuilder::ShapeBuilder curvedBlob(int i);

// The benchmarks' stage: root drawn at one pixel per 20 twips, high quality,
// with the shapes prepared in the given cache.
swf::RenderScene highQualityScene(const swf::DisplayList& root, swf::ShapeCache& shapes);

// A table of scenes with their threading, both times and the ratio.
void printTableHead();
void printRow(const char* scene, const char* threading, Timing timing);

} // namespace bench
