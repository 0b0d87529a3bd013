#pragma once

// Text fields for the renderer's tests: an embedded font of box glyphs
// built in code, so that every glyph's ink is known to the pixel, and
// fields placed on a display list.
#include "RenderTestScenes.h"

#include "swf/format/EditTextDefinition.h"
#include "swf/format/FontDefinition.h"
#include "swf/movie/EditTextObject.h"

#include <memory>
#include <string>
#include <vector>

namespace rendertest {

// The outline of a filled glyph square in EM units, clockwise on screen
// with the fill on the right, as fill1.
inline std::vector<swf::ShapeEdge> squareGlyph(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto edge = [](int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        swf::ShapeEdge e;
        e.fromX = fromX;
        e.fromY = fromY;
        e.toX = toX;
        e.toY = toY;
        e.fill1 = 1;
        return e;
    };
    return { edge(x0, y0, x1, y0), edge(x1, y0, x1, y1), edge(x1, y1, x0, y1), edge(x0, y1, x0, y0) };
}

// EM 1024, ascent 1024, no descent. 'A' and 'B' are filled squares of 768
// EM units standing on the baseline with 1024 advances; ' ' is empty with a
// 512 advance; the font has no other characters. At 400 twips (20 pixels) a letter's cell is 20 pixels
// wide and its ink the first 15 of them, 15 pixels tall above the baseline.
inline std::shared_ptr<const swf::FontDefinition> boxFont()
{
    auto font = std::make_shared<swf::FontDefinition>();
    font->id = 1;
    font->version = 2;
    font->name = "Boxes";
    font->emSquare = 1024;
    swf::FontLayout layout;
    layout.ascent = 1024;
    layout.descent = 0;
    for (char32_t code : { U'A', U'B' }) {
        swf::Glyph glyph;
        glyph.code = code;
        glyph.edges = squareGlyph(0, -768, 768, 0);
        font->glyphs.push_back(glyph);
        layout.advances.push_back(1024);
    }
    font->glyphs.push_back(swf::Glyph { {}, U' ' });
    layout.advances.push_back(512);
    font->layout = layout;
    return font;
}

// A field in pixels at (x, y) of the given size, 20-pixel box text.
inline swf::EditTextDefinition boxField(double x, double y, double width, double height, const std::string& text)
{
    swf::EditTextDefinition field;
    field.bounds = { twips(x), twips(x + width), twips(y), twips(y + height) };
    field.font = boxFont();
    field.fontId = 1;
    field.fontHeight = 400;
    field.useOutlines = true;
    field.initialText = text;
    field.movieVersion = 8;
    return field;
}

// A device-font field of 16-pixel text.
inline swf::EditTextDefinition deviceField(double x, double y, double width, double height, const std::string& text)
{
    swf::EditTextDefinition field;
    field.bounds = { twips(x), twips(x + width), twips(y), twips(y + height) };
    field.fontHeight = 320;
    field.initialText = text;
    field.movieVersion = 8;
    return field;
}

inline swf::EditTextObject& placeField(swf::DisplayList& list, uint16_t depth, const swf::EditTextDefinition& field,
    const swf::Matrix& matrix = {})
{
    auto object = std::make_unique<swf::EditTextObject>(std::make_shared<const swf::EditTextDefinition>(field));
    object->depth = depth;
    object->matrix = matrix;
    auto& placed = *object;
    list.objects()[depth] = std::move(object);
    return placed;
}

// Pixels darker than mid-grey in the rectangle.
inline int darkPixels(const QImage& image, QRect area)
{
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

} // namespace rendertest
