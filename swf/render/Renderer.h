#pragma once

#include "swf/render/RenderScene.h"
#include "swf/render/ShapeCache.h"
#include "swf/render/raster/ScanlineRenderer.h"

#include <QImage>

class QPainter;

namespace swf {
class DisplayObject;
class LoadedMovieCaches;
} // namespace swf

namespace swf {

// Draws a display-list tree into an image. The renderer knows nothing of
// tags or timelines: it reads the display objects as they are.
class Renderer {
public:
    // What draws shapes, morphs and text: QPainter paths, or the scanline
    // rasterizer drawing straight into the target (what it does not draw,
    // such as video, bitmap objects and matrices past its range, still goes
    // to QPainter).
    enum class Rasterizer { QPainter, Scanline };
    void setRasterizer(Rasterizer rasterizer) { m_rasterizer = rasterizer; }
    Rasterizer rasterizer() const { return m_rasterizer; }
    // What the scanline rasterizer keeps between frames.
    const raster::ScanlineRenderer& scanline() const { return m_scanline; }
    // Its settings, for tests and benchmarks that compare its ways.
    raster::ScanlineRenderer& scanline() { return m_scanline; }
    // How many times the last frame handed drawing to QPainter: what the
    // scanline renderer declined, or everything under the QPainter renderer.
    size_t leftToQPainter() const { return m_leftToQPainter; }

    // Paints the scene over the whole target, which is best a
    // Format_ARGB32_Premultiplied image.
    void render(QImage& target, const RenderScene& scene);

    // Draws one object with everything below it, its own twips mapped by
    // toDevice (its own placement left out), with the painter as set up.
    // The clip's movie is drawn from `shapes`; movies loaded below it from
    // theirs in `loaded`.
    static void renderObject(QPainter& painter, const DisplayObject& object, const Matrix& toDevice,
        const ColorTransform& color, ShapeCache& shapes, const LoadedMovieCaches* loaded);

private:
    ShapeCache m_ownShapes;
    Rasterizer m_rasterizer = Rasterizer::QPainter;
    raster::ScanlineRenderer m_scanline;
    raster::CoverageAccumulator m_maskCells;
    size_t m_leftToQPainter = 0;
};

} // namespace swf
