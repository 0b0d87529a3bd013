// Writes the welcome movie, the one the player shows when no movie is open:
//     make-welcome OUTPUT.swf FONT-FILE
// The font file gives the glyphs of the version line under the logo.
#include "tools/make-welcome/FontOutlines.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using swfbuilder::Fill;
using swfbuilder::Line;
using swfbuilder::Placement;
using swfbuilder::ShapeBuilder;

// The stage in pixels; coordinates are multiplied by 20 into twips. 72 frames at 24 frames a
// second give one full turn of the ring in three seconds.
constexpr double Width = 480;
constexpr double Height = 300;
constexpr int Frames = 72;

// A rotation with a uniform scale, then a move to (x, y) in twips: at 90 degrees a and d are 0, b
// is the scale and c its negative.
swf::Matrix rotationAt(double x, double y, double degrees, double scale = 1)
{
    const double radians = degrees * std::numbers::pi / 180;
    swf::Matrix m;
    m.a = scale * std::cos(radians);
    m.b = scale * std::sin(radians);
    m.c = -scale * std::sin(radians);
    m.d = scale * std::cos(radians);
    m.tx = x * 20;
    m.ty = y * 20;
    return m;
}

// A gradient matrix that spreads the gradient square over a box.
swf::Matrix gradientBox(double x, double y, double width, double height)
{
    swf::Matrix m;
    // The gradient square is 32768 twips across, so scaling by the box's size in twips over 32768
    // makes it span the box; an 80-pixel box gives 1600 / 32768.
    m.a = width * 20 / 32768;
    m.d = height * 20 / 32768;
    m.tx = (x + width / 2) * 20;
    m.ty = (y + height / 2) * 20;
    return m;
}

ShapeBuilder backdrop()
{
    ShapeBuilder shape;
    // Rotating the left-to-right gradient by 90 degrees turns it downward: white at the top edge,
    // pale blue at the bottom, scaled to the stage's 300 rows.
    shape.fill(Fill::linear({ { 0, { 255, 255, 255 } }, { 255, { 222, 232, 246 } } }, rotationAt(Width / 2, Height / 2, 90, Height * 20 / 32768)));
    shape.rectangle(0, 0, Width, Height);
    return shape;
}

// The "V" of the logo, centred on the origin.
ShapeBuilder logo()
{
    ShapeBuilder shape;
    shape.fill(Fill::linear({ { 0, { 40, 90, 170 } }, { 255, { 20, 40, 100 } } }, gradientBox(-40, -45, 80, 90)),
        Line(2, { 255, 255, 255 }));
    // The same seven corners as logoShape, so the about box's logo matches this one.
    shape.polygon({ { -40, -45 }, { -20, -45 }, { 0, 15 }, { 20, -45 }, { 40, -45 }, { 8, 45 }, { -8, 45 } });
    return shape;
}

// One quarter of the ring that turns around the logo.
ShapeBuilder ringSegment(swf::Rgba color)
{
    ShapeBuilder shape;
    shape.fill(Fill::solid(color));
    const double outer = 80, inner = 68;
    // The outer arc ends at (56, 56), 45 degrees round (0.7 ≈ cos 45°), so each segment covers
    // only half of its quarter and the four copies leave gaps between them.
    shape.moveTo(outer, 0).curveTo(outer, outer * 0.55, outer * 0.7, outer * 0.7);
    shape.lineTo(inner * 0.7, inner * 0.7).curveTo(inner, inner * 0.55, inner, 0).lineTo(outer, 0);
    return shape;
}

swfbuilder::SpriteBuilder ring()
{
    swfbuilder::SpriteBuilder sprite;
    // Shapes 10 to 13 go at depths 1 to 4, turned by 0, 90, 180 and 270 degrees; main must define
    // those shapes before it defines this sprite.
    for (uint16_t i = 0; i < 4; ++i) {
        Placement placement;
        placement.matrix = rotationAt(0, 0, 90.0 * i);
        sprite.place(static_cast<uint16_t>(10 + i), static_cast<uint16_t>(i + 1), placement);
    }
    return sprite.showFrame();
}

// The player sets this variable to its version text ("Version 1.0 Build
// #68"); the movie embeds just the characters such a text uses.
constexpr char VersionVariable[] = "zirk!version";
// embeddedFont embeds only these characters, skipping any the font file lacks.
const QString VersionCharacters = QStringLiteral("Version Build #0123456789.");

swfbuilder::EditTextBuilder versionLine(uint16_t fontId)
{
    swfbuilder::EditTextBuilder field;
    field.boundsPixels(Width / 2 - 160, Height - 62, 320, 24)
        .variable(VersionVariable)
        .font(fontId, 14 * 20)
        .useOutlines()
        .color({ 30, 55, 110, 255 })
        .layout(2)
        .readOnly()
        .noSelect();
    return field;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-welcome OUTPUT.swf FONT-FILE\n");
        return 2;
    }
    // embeddedFont reads the font through Qt, which needs an application object.
    QGuiApplication app(argc, argv);
    const auto font = embeddedFont(QString::fromLocal8Bit(argv[2]), VersionCharacters);
    if (!font) {
        std::fprintf(stderr, "make-welcome: cannot read the font %s\n", argv[2]);
        return 1;
    }

    swfbuilder::MovieBuilder movie;
    movie.version(6).frameSize(Width, Height).frameRate(24).backgroundColor({ 255, 255, 255 });
    movie.defineShape(1, backdrop());
    movie.defineShape(2, logo());
    const swf::Rgba segmentColors[] = { { 40, 90, 170, 230 }, { 90, 150, 220, 200 }, { 40, 90, 170, 230 }, { 90, 150, 220, 200 } };
    for (uint16_t i = 0; i < 4; ++i)
        movie.defineShape(static_cast<uint16_t>(10 + i), ringSegment(segmentColors[i]));
    movie.defineSprite(3, ring());
    // The font gets id 20, and the version field (id 21) refers to it by that id.
    movie.rawTag(swfbuilder::tag::DefineFont3, font->tagBody(20));
    movie.rawTag(swfbuilder::tag::DefineEditText, versionLine(20).tagBody(21));

    // Depths set the stacking: backdrop 1, the ring 2 under the logo 3, and the version text 4 on
    // top.
    movie.place(1, 1);
    movie.place(2, 3, Placement::at(Width / 2, Height / 2 - 10));
    movie.place(21, 4);
    for (int frame = 0; frame < Frames; ++frame) {
        Placement turn;
        // Each frame adds 5 degrees; the last frame is at 355, so looping back to frame 0 does not
        // repeat an angle.
        turn.matrix = rotationAt(Width / 2, Height / 2 - 10, 360.0 * frame / Frames);
        // The first frame places the ring sprite at depth 2; later frames only change its matrix.
        if (frame == 0)
            movie.place(3, 2, turn);
        else
            movie.move(2, turn);
        movie.showFrame();
    }
    if (!movie.save(argv[1])) {
        std::fprintf(stderr, "make-welcome: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
