#pragma once

#include "swf/format/Records.h"

#include <vector>

namespace swf {

class DisplayList;
class LoadedMovieCaches;
class ShapeCache;

// The control's Quality values.
enum class Quality {
    Low = 0, // nothing anti-aliased
    Medium = 1, // shapes anti-aliased
    High = 2, // shapes anti-aliased, bitmaps smoothed, text anti-aliased
};

// Everything one frame's drawing needs.
struct RenderScene {
    const DisplayList* root = nullptr; // the main timeline's display list
    Matrix stage; // twips to target pixels, see stageMatrix()
    ColorTransform rootColor; // the movie's own colour transform (_alpha and the like)
    Rgba background { 255, 255, 255, 255 }; // drawn opaque over the whole target first
    Quality quality = Quality::High;
    ShapeCache* shapes = nullptr; // when null, the renderer's own cache serves
    // The levels above the main timeline, in number order, drawn over it.
    struct Level {
        const DisplayList* list = nullptr;
        Matrix matrix;
        ColorTransform color;
        ShapeCache* shapes = nullptr; // its movie's; when null, the main one's
    };
    std::vector<Level> levels;
    // Twips to target pixels for the levels: `stage` without the main
    // timeline's own matrix, which moves level 0 alone.
    Matrix levelStage;
    // The caches of movies loaded into clips: a timeline showing one draws
    // its characters with that movie's cache. Null: none are loaded.
    const LoadedMovieCaches* loadedMovies = nullptr;
};

} // namespace swf
