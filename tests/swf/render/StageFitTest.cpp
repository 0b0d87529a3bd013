// Fitting the movie's frame into the target for each scale mode.
#include "RenderTestScenes.h"

#include "swf/render/StageFit.h"

#include <cmath>

using namespace rendertest;

namespace {

QPointF mapped(const swf::Matrix& m, double x, double y)
{
    return { m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty };
}

} // namespace

TEST(StageFit, EachModePlacesTheFrameCornersWhereItShould)
{
    // A 200 x 100 pixel frame whose origin is not at zero.
    const swf::Rect frame { 1000, 1000 + 4000, -500, -500 + 2000 };
    struct Case {
        const char* name;
        swf::ScaleMode mode;
        QSize target;
        QPointF topLeft, bottomRight;
    };
    const std::vector<Case> cases = {
        { "show all, tall target", swf::ScaleMode::ShowAll, { 400, 400 }, { 0, 100 }, { 400, 300 } },
        { "show all, wide target", swf::ScaleMode::ShowAll, { 600, 100 }, { 200, 0 }, { 400, 100 } },
        { "no border, tall target", swf::ScaleMode::NoBorder, { 400, 400 }, { -200, 0 }, { 600, 400 } },
        { "no border, wide target", swf::ScaleMode::NoBorder, { 600, 100 }, { 0, -100 }, { 600, 200 } },
        { "exact fit", swf::ScaleMode::ExactFit, { 400, 400 }, { 0, 0 }, { 400, 400 } },
        { "same aspect", swf::ScaleMode::ShowAll, { 100, 50 }, { 0, 0 }, { 100, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const swf::Matrix m = swf::stageMatrix(frame, c.target, c.mode);
        const QPointF topLeft = mapped(m, frame.xMin, frame.yMin);
        const QPointF bottomRight = mapped(m, frame.xMax, frame.yMax);
        EXPECT_NEAR(topLeft.x(), c.topLeft.x(), 1e-9);
        EXPECT_NEAR(topLeft.y(), c.topLeft.y(), 1e-9);
        EXPECT_NEAR(bottomRight.x(), c.bottomRight.x(), 1e-9);
        EXPECT_NEAR(bottomRight.y(), c.bottomRight.y(), 1e-9);
    }
}

TEST(StageFit, EmptyFrameOrTargetGivesAFiniteMatrix)
{
    for (const swf::Rect& frame : { swf::Rect {}, swf::Rect { 0, 2000, 0, 0 }, swf::Rect { 100, 50, 0, 2000 } }) {
        for (const QSize target : { QSize(100, 100), QSize(0, 0), QSize(-1, -1) }) {
            for (const auto mode : { swf::ScaleMode::ShowAll, swf::ScaleMode::NoBorder, swf::ScaleMode::ExactFit }) {
                const swf::Matrix m = swf::stageMatrix(frame, target, mode);
                for (const double v : { m.a, m.b, m.c, m.d, m.tx, m.ty })
                    EXPECT_TRUE(std::isfinite(v));
                EXPECT_GE(m.a, 0);
                EXPECT_GE(m.d, 0);
            }
        }
    }
}

TEST(StageFit, ShowAllLetterboxesTheRenderedFrame)
{
    // A frame of 100 x 50 pixels, filled red, shown in a square target.
    swf::DisplayList root;
    placeShape(root, 1, filledRectangle(0, 0, 100, 50, solid(red)));
    auto scene = sceneOf(root);
    scene.stage = swf::stageMatrix({ 0, 2000, 0, 1000 }, { 100, 100 }, swf::ScaleMode::ShowAll);
    const QImage image = render(scene);
    EXPECT_TRUE(pixelIs(image, 50, 20, white));
    EXPECT_TRUE(pixelIs(image, 50, 26, red));
    EXPECT_TRUE(pixelIs(image, 1, 73, red));
    EXPECT_TRUE(pixelIs(image, 50, 80, white));
}
