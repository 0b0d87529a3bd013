#pragma once

// Small scenes for the renderer's pixel tests: shapes built straight from
// the format structs, in pixel units (20 twips each), drawn at one pixel per
// 20 twips unless a test says otherwise.
#include "swf/format/ShapeDefinition.h"
#include "swf/movie/DisplayList.h"
#include "swf/movie/ShapeObject.h"
#include "swf/movie/SpriteObject.h"
#include "swf/render/Renderer.h"
#include "tests/support/ImageComparison.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rendertest {

inline int32_t twips(double pixels)
{
    return static_cast<int32_t>(std::lround(pixels * 20));
}

inline swf::Matrix translation(double x, double y)
{
    return { 1, 0, 0, 1, x * 20.0, y * 20.0 };
}

inline swf::FillStyle solid(swf::Rgba color)
{
    swf::FillStyle fill;
    fill.color = color;
    return fill;
}

inline swf::FillStyle bitmapFill(swf::FillType type, const swf::Matrix& matrix, uint16_t id = 1)
{
    swf::FillStyle fill;
    fill.type = type;
    fill.bitmapId = id;
    fill.matrix = matrix;
    return fill;
}

inline swf::ShapeEdge straight(double x0, double y0, double x1, double y1, uint16_t fill0, uint16_t fill1,
    uint16_t line = 0)
{
    swf::ShapeEdge e;
    e.fromX = twips(x0);
    e.fromY = twips(y0);
    e.toX = twips(x1);
    e.toY = twips(y1);
    e.fill0 = fill0;
    e.fill1 = fill1;
    e.line = line;
    return e;
}

// The four edges of a rectangle, clockwise on screen, with the fill on
// their right (fill1) and the given line.
inline std::vector<swf::ShapeEdge> rectangleEdges(double x, double y, double w, double h, uint16_t fill1,
    uint16_t line = 0)
{
    return { straight(x, y, x + w, y, 0, fill1, line), straight(x + w, y, x + w, y + h, 0, fill1, line),
        straight(x + w, y + h, x, y + h, 0, fill1, line), straight(x, y + h, x, y, 0, fill1, line) };
}

inline std::shared_ptr<const swf::ShapeDefinition> shapeOf(std::vector<swf::ShapeStyleGroup> groups)
{
    auto shape = std::make_shared<swf::ShapeDefinition>();
    shape->groups = std::move(groups);
    return shape;
}

inline std::shared_ptr<const swf::ShapeDefinition> filledRectangle(double x, double y, double w, double h,
    const swf::FillStyle& fill)
{
    swf::ShapeStyleGroup group;
    group.fills = { fill };
    group.edges = rectangleEdges(x, y, w, h, 1);
    return shapeOf({ group });
}

// Puts an Object of the definition at the depth of the list.
template <typename Object, typename Definition>
Object& placeObject(swf::DisplayList& list, uint16_t depth, std::shared_ptr<const Definition> definition,
    const swf::Matrix& matrix = {})
{
    auto object = std::make_unique<Object>(std::move(definition));
    object->depth = depth;
    object->matrix = matrix;
    auto& placed = *object;
    list.objects()[depth] = std::move(object);
    return placed;
}

inline swf::ShapeObject& placeShape(swf::DisplayList& list, uint16_t depth,
    std::shared_ptr<const swf::ShapeDefinition> shape, const swf::Matrix& matrix = {})
{
    return placeObject<swf::ShapeObject>(list, depth, std::move(shape), matrix);
}

// An empty sprite, for tests that fill its display list themselves.
inline swf::SpriteObject& placeSprite(swf::DisplayList& list, uint16_t depth, const swf::Matrix& matrix = {})
{
    return placeObject<swf::SpriteObject>(list, depth, std::shared_ptr<const swf::SpriteDefinition>(), matrix);
}

inline const swf::Rgba white { 255, 255, 255, 255 };
inline const swf::Rgba red { 255, 0, 0, 255 };
inline const swf::Rgba green { 0, 255, 0, 255 };
inline const swf::Rgba blue { 0, 0, 255, 255 };
inline const swf::Rgba black { 0, 0, 0, 255 };

inline swf::RenderScene sceneOf(const swf::DisplayList& root)
{
    swf::RenderScene scene;
    scene.root = &root;
    scene.stage = { 1 / 20.0, 0, 0, 1 / 20.0, 0, 0 };
    scene.background = white;
    return scene;
}

// The scene as the default renderer draws it. Every scene is drawn the other
// way too, and the scanline picture must match the QPainter one.
inline QImage render(const swf::RenderScene& scene, QSize size = { 100, 100 })
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    swf::Renderer renderer;
    renderer.render(image, scene);

    using Rasterizer = swf::Renderer::Rasterizer;
    const Rasterizer other
        = renderer.rasterizer() == Rasterizer::QPainter ? Rasterizer::Scanline : Rasterizer::QPainter;
    QImage otherImage(size, QImage::Format_ARGB32_Premultiplied);
    swf::Renderer otherRenderer;
    otherRenderer.setRasterizer(other);
    otherRenderer.render(otherImage, scene);
    const bool qpainterFirst = renderer.rasterizer() == Rasterizer::QPainter;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString what = QString::fromStdString(std::string(test->test_suite_name()) + "." + test->name());
    EXPECT_TRUE(vantortest::drawnAlike(qpainterFirst ? image : otherImage, qpainterFirst ? otherImage : image, what));
    return image;
}

inline QImage render(const swf::DisplayList& root, QSize size = { 100, 100 })
{
    return render(sceneOf(root), size);
}

// Whether the pixel at (x, y) is the expected colour within a tolerance per
// channel.
inline ::testing::AssertionResult pixelIs(const QImage& image, int x, int y, swf::Rgba expected,
    int tolerance = 2)
{
    const QColor actual = image.pixelColor(x, y);
    const int worst = std::max({ std::abs(actual.red() - expected.r), std::abs(actual.green() - expected.g),
        std::abs(actual.blue() - expected.b), std::abs(actual.alpha() - expected.a) });
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is rgba(" << actual.red() << ", "
                                         << actual.green() << ", " << actual.blue() << ", " << actual.alpha()
                                         << "), expected rgba(" << int(expected.r) << ", " << int(expected.g)
                                         << ", " << int(expected.b) << ", " << int(expected.a) << ") within "
                                         << tolerance;
}

// A point of a rendered image and the colour it must have.
struct Sample {
    int x, y;
    swf::Rgba color;
};

inline void expectSamples(const QImage& image, const std::vector<Sample>& samples, int tolerance = 2)
{
    for (const Sample& s : samples)
        EXPECT_TRUE(pixelIs(image, s.x, s.y, s.color, tolerance));
}

// Renders the scene twice (the second time from what the first cached) into
// a small frame inside a larger buffer: whether the guard words around the
// frame survived.
inline ::testing::AssertionResult staysInsideTheFrame(const swf::RenderScene& scene,
    swf::Renderer::Rasterizer rasterizer)
{
    constexpr int side = 64, guard = 256;
    constexpr uint32_t untouched = 0x5a5a5a5au;
    std::vector<uint32_t> memory(size_t(side * side + 2 * guard), untouched);
    QImage frame(reinterpret_cast<uchar*>(memory.data() + guard), side, side, side * 4,
        QImage::Format_ARGB32_Premultiplied);
    swf::Renderer renderer;
    renderer.setRasterizer(rasterizer);
    renderer.render(frame, scene);
    renderer.render(frame, scene);
    for (size_t i = 0; i < size_t(guard); ++i) {
        if (memory[i] != untouched || memory[memory.size() - 1 - i] != untouched)
            return ::testing::AssertionFailure() << "a guard word " << i << " from the frame was written";
    }
    return ::testing::AssertionSuccess();
}

} // namespace rendertest
