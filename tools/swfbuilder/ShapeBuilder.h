#pragma once

#include "swf/format/Records.h"
#include "tools/swfbuilder/ShapePath.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace swfbuilder {

class ByteWriter;

// Fill style codes as written in FILLSTYLE.FillStyleType.
enum class FillKind : uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    FocalGradient = 0x13,
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
    NonSmoothedRepeatingBitmap = 0x42,
    NonSmoothedClippedBitmap = 0x43,
};

struct Stop {
    uint8_t ratio = 0;
    swf::Rgba color;
};

// A FILLSTYLE. Gradient matrices map the gradient square (-16384..16384
// twips) into shape space; bitmap matrices map bitmap pixels.
struct Fill {
    FillKind kind = FillKind::Solid;
    swf::Rgba color;
    swf::Matrix matrix;
    std::vector<Stop> stops;
    uint8_t spread = 0; // 0 pad, 1 reflect, 2 repeat
    uint8_t interpolation = 0; // 0 normal RGB, 1 linear RGB
    double focalPoint = 0; // -1..1, focal gradients only
    uint16_t bitmapId = 0;

    static Fill solid(swf::Rgba color);
    static Fill linear(std::vector<Stop> stops, swf::Matrix matrix = {});
    static Fill radial(std::vector<Stop> stops, swf::Matrix matrix = {});
    static Fill focal(std::vector<Stop> stops, double focalPoint, swf::Matrix matrix = {});
    static Fill bitmap(uint16_t bitmapId, swf::Matrix matrix = {}, FillKind kind = FillKind::RepeatingBitmap);
};

// A LINESTYLE, or a LINESTYLE2 when any of its extended fields differs from
// the defaults (caps and join round, scaling on, no fill).
struct Line {
    double width = 1; // pixels
    swf::Rgba color;
    uint8_t startCap = 0; // 0 round, 1 none, 2 square
    uint8_t endCap = 0;
    uint8_t join = 0; // 0 round, 1 bevel, 2 miter
    double miterLimit = 3; // written only for miter joins
    bool noHScale = false;
    bool noVScale = false;
    bool pixelHinting = false;
    bool noClose = false;
    std::optional<Fill> fill;

    Line() = default;
    Line(double widthPixels, swf::Rgba lineColor) : width(widthPixels), color(lineColor) { }
    bool needsLineStyle2() const;
};

// Authors the body of a DefineShape tag. Styles are added to the current
// style group and referred to by the 1-based index the add call returns;
// select() chooses the styles of the edges that follow. newStyles() starts a
// new group (a StyleChange record with StateNewStyles).
//
// The path is drawn with the calls of PathCalls; fill() selects its fill as
// fill1, the side the convenience shapes put their interior on.
class ShapeBuilder : public PathCalls<ShapeBuilder> {
public:
    // A rectangle filled with one colour, the commonest test shape.
    static ShapeBuilder filledRectangle(double x, double y, double width, double height, swf::Rgba color);

    uint16_t addFill(const Fill& fill);
    uint16_t addLine(const Line& line);
    ShapeBuilder& newStyles();
    // Adds the fill (and line, if given) and selects them as fill1 and line.
    ShapeBuilder& fill(const Fill& fill, std::optional<Line> line = std::nullopt);
    ShapeBuilder& stroke(const Line& line); // adds and selects a line, no fill

    // A glyph outline for a font: one fill selected, to be drawn with the
    // *Twips calls in the font's EM units (y down, baseline at 0).
    static ShapeBuilder glyph();

    // The DefineShape version: chosen from the features used unless forced.
    ShapeBuilder& forceVersion(int version);
    ShapeBuilder& bounds(const swf::Rect& twipBounds); // overrides the computed bounds
    ShapeBuilder& scalingFlags(bool nonScaling, bool scaling); // DefineShape4 flags override

    int version() const;
    // The tag body (after the tag header) for the given character id.
    std::vector<uint8_t> tagBody(uint16_t id) const;
    // The SHAPE record of a font glyph: the edges with fill bits 1 and no
    // style arrays.
    std::vector<uint8_t> glyphShape() const;
    // What the edges cover, in twips; empty with no edges.
    swf::Rect edgeBounds() const;

private:
    struct Group {
        std::vector<Fill> fills;
        std::vector<Line> lines;
    };
    void writeRecords(ByteWriter& out, int fillBits, int lineBits, int shapeVersion) const;
    int requiredVersion() const;

    std::vector<Group> m_groups { Group {} };
    std::optional<swf::Rect> m_boundsOverride;
    std::optional<int> m_forcedVersion;
    std::optional<std::pair<bool, bool>> m_scalingFlags;
};

} // namespace swfbuilder
