#pragma once

// Glyph outlines drawn by hand for the font and text tests, in EM units
// (y down, baseline at 0) scaled by `unit`: 1 for a 1024 EM square, 20 for
// DefineFont3's 20480.
#include "tools/swfbuilder/ShapeBuilder.h"

#include <cstdint>

namespace swf::test {

// A filled box from (x0, y0) to (x1, y1), clockwise on screen.
inline swfbuilder::ShapeBuilder boxGlyph(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unit = 1)
{
    auto glyph = swfbuilder::ShapeBuilder::glyph();
    glyph.moveToTwips(x0 * unit, y0 * unit)
        .lineToTwips(x1 * unit, y0 * unit)
        .lineToTwips(x1 * unit, y1 * unit)
        .lineToTwips(x0 * unit, y1 * unit)
        .lineToTwips(x0 * unit, y0 * unit);
    return glyph;
}

// An L: a stem 0..256 wide from the cap height -1024 to the baseline and a
// foot 0..768 wide from -256 to the baseline.
inline swfbuilder::ShapeBuilder lGlyph(int32_t unit = 1)
{
    auto glyph = swfbuilder::ShapeBuilder::glyph();
    glyph.moveToTwips(0, -1024 * unit)
        .lineToTwips(256 * unit, -1024 * unit)
        .lineToTwips(256 * unit, -256 * unit)
        .lineToTwips(768 * unit, -256 * unit)
        .lineToTwips(768 * unit, 0)
        .lineToTwips(0, 0)
        .lineToTwips(0, -1024 * unit);
    return glyph;
}

// A ring: a curved outer contour through (0..1024, -1024..0) around a
// square hole from (384, -640) to (640, -384).
inline swfbuilder::ShapeBuilder ringGlyph(int32_t unit = 1)
{
    auto glyph = swfbuilder::ShapeBuilder::glyph();
    const int32_t u = unit;
    glyph.moveToTwips(512 * u, -1024 * u)
        .curveToTwips(1024 * u, -1024 * u, 1024 * u, -512 * u)
        .curveToTwips(1024 * u, 0, 512 * u, 0)
        .curveToTwips(0, 0, 0, -512 * u)
        .curveToTwips(0, -1024 * u, 512 * u, -1024 * u);
    glyph.moveToTwips(384 * u, -640 * u)
        .lineToTwips(640 * u, -640 * u)
        .lineToTwips(640 * u, -384 * u)
        .lineToTwips(384 * u, -384 * u)
        .lineToTwips(384 * u, -640 * u);
    return glyph;
}

} // namespace swf::test
