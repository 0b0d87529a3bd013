#pragma once

#include "swf/format/Records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// FILLSTYLE type codes.
enum class FillType : uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    FocalRadialGradient = 0x13,
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
    NonSmoothedRepeatingBitmap = 0x42,
    NonSmoothedClippedBitmap = 0x43,
};

enum class SpreadMode : uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };
enum class InterpolationMode : uint8_t { Normal = 0, Linear = 1 };

struct GradientStop {
    uint8_t ratio = 0;
    Rgba color;
};

struct Gradient {
    SpreadMode spread = SpreadMode::Pad;
    InterpolationMode interpolation = InterpolationMode::Normal;
    std::vector<GradientStop> stops;
    double focalPoint = 0; // FOCALGRADIENT only, -1..1
};

// Gradient matrices map the 32768-twip gradient square (-16384..16384) into
// shape space; bitmap matrices map bitmap pixels (at 20 twips each).
struct FillStyle {
    FillType type = FillType::Solid;
    Rgba color;
    Matrix matrix;
    Gradient gradient;
    uint16_t bitmapId = 0xFFFF;
};

enum class CapStyle : uint8_t { Round = 0, None = 1, Square = 2 };
enum class JoinStyle : uint8_t { Round = 0, Bevel = 1, Miter = 2 };

struct LineStyle {
    uint16_t width = 0; // twips
    Rgba color;
    // LINESTYLE2 (DefineShape4) only; defaults are what earlier versions draw.
    CapStyle startCap = CapStyle::Round;
    CapStyle endCap = CapStyle::Round;
    JoinStyle join = JoinStyle::Round;
    double miterLimit = 3;
    bool noHScale = false;
    bool noVScale = false;
    bool pixelHinting = false;
    bool noClose = false;
    bool hasFill = false;
    FillStyle fill; // used when hasFill
};

// One edge of a shape, with absolute coordinates in twips and the style
// indices in force when it was read (1-based into its group's arrays; 0 = none).
struct ShapeEdge {
    int32_t fromX = 0, fromY = 0;
    int32_t controlX = 0, controlY = 0; // meaningful only when curved
    int32_t toX = 0, toY = 0;
    bool curved = false;
    uint16_t fill0 = 0;
    uint16_t fill1 = 0;
    uint16_t line = 0;
};

// The style arrays of a shape and the edges drawn with them. A StyleChange
// record with new styles starts a new group; the edges of a group can only
// refer to that group's styles.
struct ShapeStyleGroup {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<ShapeEdge> edges;
};

// Where the records of a shape read from a file lie: its SHAPEWITHSTYLE
// within the movie's bytes, which every such shape of the movie shares.
// (A movie is far below 4 GiB: its reader refuses more than 256 MiB.)
struct ShapeRecordBytes {
    std::shared_ptr<const std::vector<uint8_t>> movie;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// A movie holds tens of thousands of these, mostly unseen at any one time:
// the fields are laid out to leave no padding.
struct ShapeDefinition {
    // How far past edgeBounds anything the shape draws can reach, in twips
    // of its own (its widest line's reach, rounded up), so that it can be
    // left out unread where that lies wholly off the target. Measured when
    // the records of a shape read from a file are checked; unknownReach
    // when not measured, when an edge lies outside edgeBounds, or when a
    // line keeps its width on screen and so reaches by no fixed measure.
    static constexpr uint16_t unknownReach = 0xFFFF;

    uint16_t id = 0;
    uint16_t drawnReach = unknownReach;
    uint8_t version = 1; // 1..4 for DefineShape..DefineShape4
    bool usesNonScalingStrokes = false;
    bool usesScalingStrokes = false;
    Rect bounds;
    Rect edgeBounds; // DefineShape4; otherwise equal to bounds
    // The style groups of a shape made in memory (by scripts, from a morph
    // or a glyph). A movie's shapes are many and mostly unseen at any one
    // time, so one read from a file keeps where its records lie instead and
    // leaves these empty: users take the groups through ShapeRecords, make
    // their own form from them and let them go.
    std::vector<ShapeStyleGroup> groups;
    ShapeRecordBytes records;
};

} // namespace swf
