// Text fields, and static text under masks, through the scanline renderer:
// the same pictures as the QPainter renderer draws, nothing of them left to
// QPainter, and hostile fields drawn inside the frame or left whole to
// QPainter.
#include "ScanlineComparison.h"
#include "TextFieldScenes.h"

#include "swf/movie/StaticTextObject.h"

#include <cmath>
#include <functional>

using namespace rendertest;

namespace {

constexpr QSize frameSize { 200, 120 };
constexpr double px = 20; // twips

struct Drawn {
    QImage image;
    size_t leftToQPainter;
};

Drawn drawWith(Rasterizer rasterizer, const swf::RenderScene& scene)
{
    Drawn drawn { QImage(frameSize, QImage::Format_ARGB32_Premultiplied), 0 };
    swf::Renderer renderer;
    renderer.setRasterizer(rasterizer);
    renderer.render(drawn.image, scene);
    drawn.leftToQPainter = renderer.leftToQPainter();
    return drawn;
}

// Draws the scene both ways: the scanline picture must match QPainter's and
// be all its own work, where the QPainter renderer painted something.
QImage expectScanlineAlone(const swf::RenderScene& scene)
{
    const Drawn scanline = drawWith(Rasterizer::Scanline, scene);
    const Drawn reference = drawWith(Rasterizer::QPainter, scene);
    expectCloseTo(scanline.image, reference.image);
    EXPECT_GT(reference.leftToQPainter, 0u);
    EXPECT_EQ(scanline.leftToQPainter, 0u);
    return scanline.image;
}

swf::Matrix turned(double angle, double x, double y)
{
    return { std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), x * px, y * px };
}

swf::EditTextDefinition htmlField(const std::string& html)
{
    auto field = boxField(10, 10, 180, 90, html);
    field.html = field.multiline = true;
    return field;
}

swf::EditTextDefinition bordered(swf::EditTextDefinition field)
{
    field.border = true;
    return field;
}

// A static text of box glyphs 20 pixels high every 25 pixels along the
// baseline (10, 40).
std::shared_ptr<const swf::TextDefinition> boxText(int count, swf::Rgba color)
{
    auto text = std::make_shared<swf::TextDefinition>();
    swf::TextRecord record;
    record.font = boxFont();
    record.color = color;
    record.height = uint16_t(twips(20 * 1024 / 768.0));
    record.x = twips(10);
    record.y = twips(40);
    for (int i = 0; i < count; ++i)
        record.glyphs.push_back({ 0, twips(25) });
    text->records.push_back(record);
    return text;
}

using Scene = std::function<void(swf::DisplayList&)>;

struct Case {
    const char* name;
    Scene build;
};

} // namespace

TEST(ScanlineTextField, DrawsFieldsAsQPainterDoesWithoutIt)
{
    const std::vector<Case> cases = {
        { "embedded glyphs", [](swf::DisplayList& l) { placeField(l, 1, boxField(10, 10, 150, 40, "AB A")); } },
        { "html runs of several colours and sizes",
            [](swf::DisplayList& l) {
                placeField(l, 1,
                    htmlField("<font color='#FF0000'>AB</font><font color='#0000FF' size='30'>BA</font>"
                              "<br><font color='#00A000' size='12'>ABBA</font>"));
            } },
        { "underlines", [](swf::DisplayList& l) { placeField(l, 1, htmlField("<u>AB</u> A<br><u>B</u>")); } },
        { "border and background",
            [](swf::DisplayList& l) {
                auto& field = placeField(l, 1, bordered(boxField(10.3, 10.6, 120.4, 50.2, "AB")));
                field.backgroundColor = { 255, 230, 120, 255 };
                field.borderColor = { 0, 0, 200, 255 };
            } },
        { "background without a border",
            [](swf::DisplayList& l) {
                auto& field = placeField(l, 1, boxField(10, 10, 100, 40, "BA"));
                field.background = true;
                field.backgroundColor = { 120, 200, 255, 255 };
            } },
        { "half transparent over a shape",
            [](swf::DisplayList& l) {
                placeShape(l, 1, filledRectangle(0, 30, 200, 30, solid(red)));
                auto& field = placeField(l, 2, bordered(boxField(10, 10, 150, 40, "ABA")));
                field.colorTransform.aMul = 0.5;
            } },
        { "selection",
            [](swf::DisplayList& l) {
                auto& field = placeField(l, 1, boxField(10, 10, 150, 40, "ABAB"));
                field.focused = true;
                field.selection = { 1, 3 };
            } },
        { "caret",
            [](swf::DisplayList& l) {
                auto& field = placeField(l, 1, boxField(10, 10, 150, 40, "ABAB"));
                field.focused = true;
                field.selection = { 2, 2 };
            } },
        { "scrolled down",
            [](swf::DisplayList& l) {
                auto field = boxField(10, 10, 100, 50, "A\nB\nAB\nBA");
                field.multiline = true;
                placeField(l, 1, bordered(field)).scroll = 2;
            } },
        { "scrolled sideways",
            [](swf::DisplayList& l) { placeField(l, 1, boxField(10, 10, 60, 40, "ABABAB")).hscroll = 27; } },
        { "text past the box is clipped",
            [](swf::DisplayList& l) { placeField(l, 1, bordered(boxField(10.5, 10.5, 65, 18, "ABABABAB"))); } },
        { "turned",
            [](swf::DisplayList& l) {
                placeField(l, 1, bordered(boxField(0, 0, 90, 40, "ABA")), turned(0.4, 60, 20));
            } },
        { "skewed",
            [](swf::DisplayList& l) {
                auto& field
                    = placeField(l, 1, bordered(boxField(0, 0, 90, 40, "BAB")), { 1, 0, 0.6, 1, 30 * px, 30 * px });
                field.focused = true;
                field.selection = { 0, 1 };
            } },
        { "scaled up",
            [](swf::DisplayList& l) {
                placeField(l, 1, bordered(boxField(0, 0, 30, 20, "AB")), { 4, 0, 0, 4, 5 * px, 5 * px });
            } },
        { "empty with a border",
            [](swf::DisplayList& l) { placeField(l, 1, bordered(boxField(20, 20, 80, 30, ""))); } },
        { "device font",
            [](swf::DisplayList& l) { placeField(l, 1, bordered(deviceField(10, 10, 150, 40, "Mix of text"))); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList list;
        c.build(list);
        expectScanlineAlone(sceneOf(list));
    }
}

// Glyphs that nothing clips are the renderer's cached glyph fills, as static
// text's are; glyphs the box cuts are filled from their outlines.
TEST(ScanlineTextField, UnclippedGlyphsAreCachedGlyphFills)
{
    struct Shown {
        const char* name;
        swf::EditTextDefinition field;
        bool cached;
    };
    const std::vector<Shown> cases = {
        { "inside the box", boxField(10, 10, 150, 40, "ABAB"), true },
        { "cut by the box", boxField(10, 10, 30, 40, "ABAB"), false },
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList list;
        placeField(list, 1, c.field);
        swf::Renderer renderer;
        renderer.setRasterizer(Rasterizer::Scanline);
        QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
        renderer.render(image, sceneOf(list));
        EXPECT_TRUE(pixelIs(image, 20, 25, black));
        EXPECT_EQ(renderer.scanline().glyphs().size() > 0, c.cached);
    }
}

TEST(ScanlineTextField, SelectedTextShowsWhiteOnBlack)
{
    // "ABAB" from (12, 17): cells 20 pixels wide, ink the first 15 of each,
    // 15 pixels tall above the baseline at 32; "BA" is selected.
    swf::DisplayList list;
    auto& field = placeField(list, 1, boxField(10, 10, 150, 40, "ABAB"));
    field.focused = true;
    field.selection = { 3, 1 };
    const QImage image = expectScanlineAlone(sceneOf(list));
    expectSamples(image,
        {
            { 20, 25, black }, // the unselected A
            { 29, 25, white }, // the gap after it
            { 40, 25, white }, // the selected B's ink
            { 50, 25, black }, // its cell past the ink
            { 60, 25, white }, // the selected A's ink
            { 80, 25, black }, // the last B, unselected
            { 90, 25, white }, // past the text
        });
}

TEST(ScanlineTextField, MasksClipFieldsAndStaticText)
{
    const std::vector<Case> cases = {
        { "field under a shape mask",
            [](swf::DisplayList& l) {
                placeShape(l, 1, filledRectangle(0, 0, 45, 120, solid(white))).clipDepth = 3;
                placeField(l, 2, bordered(boxField(10, 10, 150, 40, "ABAB")));
            } },
        { "turned field under a turned mask",
            [](swf::DisplayList& l) {
                placeShape(l, 1, filledRectangle(0, 0, 100, 60, solid(white)), turned(-0.3, 20, 30)).clipDepth = 2;
                auto& field = placeField(l, 2, bordered(boxField(0, 0, 120, 40, "ABAB")), turned(0.2, 30, 10));
                field.focused = true;
                field.selection = { 1, 2 };
            } },
        { "field under two nested masks",
            [](swf::DisplayList& l) {
                placeShape(l, 1, filledRectangle(0, 0, 80, 120, solid(white))).clipDepth = 5;
                auto& inner = placeSprite(l, 2);
                placeShape(inner.displayList(), 1, filledRectangle(30, 0, 100, 28, solid(white))).clipDepth = 2;
                placeField(inner.displayList(), 2, boxField(10, 10, 150, 40, "ABAB")).background = true;
            } },
        { "static text under a mask",
            [](swf::DisplayList& l) {
                placeShape(l, 1, filledRectangle(0, 25, 200, 20, solid(white))).clipDepth = 2;
                placeObject<swf::StaticTextObject>(l, 2, boxText(5, blue), swf::Matrix {});
            } },
        { "turned static text under a mask",
            [](swf::DisplayList& l) {
                placeShape(l, 1, filledRectangle(30, 0, 60, 120, solid(white)), turned(0.3, 0, 0)).clipDepth = 2;
                placeObject<swf::StaticTextObject>(l, 2, boxText(6, red), turned(-0.2, 0, 20));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList list;
        c.build(list);
        expectScanlineAlone(sceneOf(list));
    }

    // What the mask hides stays untouched: under a mask ending at x 40,
    // static glyphs at x 10..30, 35..55, ... and a field's at 12..27, 32..47, ...
    swf::DisplayList text;
    placeShape(text, 1, filledRectangle(0, 0, 40, 120, solid(white))).clipDepth = 3;
    placeObject<swf::StaticTextObject>(text, 2, boxText(4, blue), swf::Matrix {});
    placeField(text, 3, boxField(10, 50, 150, 40, "ABAB"));
    const QImage image = expectScanlineAlone(sceneOf(text));
    expectSamples(image,
        { { 15, 30, blue }, { 37, 30, blue }, { 45, 30, white }, { 65, 30, white }, { 20, 65, black },
            { 36, 65, black }, { 44, 65, white }, { 55, 65, white } });
}

// Matrices and sizes past reason: drawn inside the frame, and a field out
// of the renderer's range is left whole to QPainter rather than in part.
TEST(ScanlineTextField, HostileFieldsStayInsideTheFrame)
{
    struct Hostile {
        const char* name;
        swf::Matrix matrix;
        std::string text;
        bool leftToQPainter;
    };
    const std::vector<Hostile> cases = {
        { "scale 0", { 0, 0, 0, 0, 10 * px, 10 * px }, "ABAB", false },
        { "scale 10000", { 10000, 0, 0, 10000, -5000 * px, -5000 * px }, "ABAB", false },
        { "turned and huge", { 3000, 2000, -2000, 3000, 0, 0 }, "AB", false },
        { "far off the frame", { 1, 0, 0, 1, 1e9, -1e9 }, "AB", false },
        { "past the renderer's range", { 1e8, 0, 0, 1e8, -420 * 1e8, -320 * 1e8 }, "AB", true },
        { "long text in a small box", { 1, 0, 0, 1, 0, 0 }, std::string(20000, 'A'), false },
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        swf::DisplayList list;
        auto& field = placeField(list, 1, bordered(boxField(1, 1, 40, 30, c.text)), c.matrix);
        field.focused = true;
        field.selection = { 0, 1 };
        EXPECT_TRUE(staysInsideTheFrame(sceneOf(list), Rasterizer::Scanline));
        EXPECT_EQ(drawWith(Rasterizer::Scanline, sceneOf(list)).leftToQPainter > 0, c.leftToQPainter);
    }
}
