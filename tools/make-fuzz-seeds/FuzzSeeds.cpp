/*
 * Builds a fixed table of small SWF movies used as fuzzing seeds and hands it out through
 * fuzzSeeds(). Each entry pairs a name with a lambda that assembles its movie with the swfbuilder
 * classes. Shapes, bitmaps, fonts, sounds and action lists are built first, then defined under
 * character ids, placed at depths and shown frame by frame, and the lambda returns the built
 * bytes. The helpers above the table supply pieces several seeds share, such as a three-frame
 * sprite, gradient stops and boxes, a test picture and a three-glyph font. The lambdas share no
 * state besides the constant colours, so each movie is built independently of the others.
 */
#include "tools/make-fuzz-seeds/FuzzSeeds.h"

#include "tools/swfbuilder/SwfBuilder.h"

#include <string>

namespace fuzzseeds {

namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::Fill;
using swfbuilder::FillKind;
using swfbuilder::Line;
using swfbuilder::MovieBuilder;
using swfbuilder::Placement;
using swfbuilder::PushValue;
using swfbuilder::ShapeBuilder;
using swfbuilder::SpriteBuilder;
using swfbuilder::Stop;

constexpr swf::Rgba Red { 220, 40, 30 };
constexpr swf::Rgba Green { 30, 170, 60 };
constexpr swf::Rgba Blue { 30, 60, 200 };
constexpr swf::Rgba Black { 0, 0, 0 };
// Only this colour sets the alpha field; the others leave it to swf::Rgba's default.
constexpr swf::Rgba HalfWhite { 255, 255, 255, 128 };

ShapeBuilder square(swf::Rgba color)
{
    // A 40 by 40 square with its corner at the origin, filled with the given colour.
    return ShapeBuilder::filledRectangle(0, 0, 40, 40, color);
}

// A movie that shows the shape as character 1 at depth 1 for one frame.
std::vector<uint8_t> showing(const ShapeBuilder& shape, uint8_t version = 8)
{
    MovieBuilder movie;
    // The shape is character 1 so that place(1, 1) below finds it; the version defaults to 8
    // unless a seed asks for an older one.
    movie.version(version).frameSize(120, 90).defineShape(1, shape);
    movie.place(1, 1, Placement::at(10, 10)).showFrame();
    return movie.build();
}

// A gradient matrix that spreads the gradient square over a box, in pixels.
swf::Matrix gradientBox(double x, double y, double width, double height)
{
    // The gradient square spans 32768 twips, so scaling by width * 20 / 32768 stretches it to the
    // width in twips, and the translation moves its centre to the box centre. For a 50-pixel box
    // at 0, 0 the scale is 1000 / 32768, about 0.0305, and the centre is 500 twips in.
    return { width * 20 / 32768, 0, 0, height * 20 / 32768, (x + width / 2) * 20, (y + height / 2) * 20 };
}

std::vector<Stop> stops(int count, uint8_t alpha = 255)
{
    std::vector<Stop> result;
    for (int i = 0; i < count; ++i) {
        // Ratios spread evenly from 0 to 255: with three stops they are 0, 127 and 255. A single
        // stop sits at 0, which also avoids dividing by count - 1 = 0.
        const auto step = static_cast<uint8_t>(count > 1 ? i * 255 / (count - 1) : 0);
        // Red rises with the ratio while green falls by as much, so neighbouring stops always
        // differ in colour.
        result.push_back({ step, { step, static_cast<uint8_t>(255 - step), 120, alpha } });
    }
    return result;
}

Placement named(double x, double y, const std::string& name)
{
    // An instance name lets scripts and sprite targets reach the placed object.
    Placement placement = Placement::at(x, y);
    placement.name = name;
    return placement;
}

// A FILTERLIST with one filter of each layout the reader sizes differently:
// Blur (fixed), DropShadow (fixed), Convolution (sized by its matrix) and
// GradientGlow (sized by its colour count).
std::vector<uint8_t> filterList()
{
    std::vector<uint8_t> list { 4 };
    list.insert(list.end(), { 1, 0, 0, 4, 0, 0, 0, 4, 0, 1 << 3 });
    list.insert(list.end(), { 0, 0, 0, 0, 128, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 1, 0xA1 });
    list.insert(list.end(), { 5, 2, 1, 0, 0, 0x80, 0x3F, 0, 0, 0, 0 });
    list.insert(list.end(), { 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0 });
    list.insert(list.end(), { 4, 2, 255, 0, 0, 255, 0, 0, 255, 255, 0, 255 });
    list.insert(list.end(), { 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 1, 0x81 });
    return list;
}

// CLIPACTIONS of a SWF 6 movie (32-bit event flags): the reserved field,
// AllEventFlags, one EnterFrame record of two bytes running Stop, then the
// end flag.
std::vector<uint8_t> clipActions()
{
    return { 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0x07, 0x00, 0, 0, 0, 0 };
}

// A sprite of three frames, each showing character 1 further right, with a
// label on its second frame and a stop on its last.
SpriteBuilder walkingSprite()
{
    SpriteBuilder sprite;
    // The first frame places character 1 at depth 1; the later frames only move that depth to 20
    // and then 40.
    sprite.place(1, 1).showFrame();
    sprite.label("middle").move(1, Placement::at(20, 0)).showFrame();
    sprite.move(1, Placement::at(40, 0)).doAction(ActionBuilder().stop()).showFrame();
    return sprite;
}

// A clipped bitmap fill of the bitmap with the given id over a 40 x 40 box,
// the picture shown at twice its size.
ShapeBuilder pictureBox(uint16_t bitmapId, FillKind kind = FillKind::ClippedBitmap)
{
    ShapeBuilder shape;
    // Bitmap fill matrices map bitmap pixels to twips, so a scale of 40 is twice the 20 twips of
    // one pixel.
    shape.fill(Fill::bitmap(bitmapId, { 40, 0, 0, 40, 0, 0 }, kind)).rectangle(0, 0, 40, 40);
    return shape;
}

swfbuilder::Picture testPicture(uint8_t alpha = 255)
{
    // An 8 by 8 picture in four colour quarters; the yellow quarter ignores the alpha argument, so
    // a translucent picture still has opaque pixels.
    return swfbuilder::Picture::quarters(
        8, 8, { 255, 0, 0, alpha }, { 0, 255, 0, alpha }, { 0, 0, 255, alpha }, { 255, 255, 0, 255 });
}

// A glyph box in EM units (1024, or 20480 with unit 20).
ShapeBuilder boxGlyph(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unit = 1)
{
    ShapeBuilder glyph = ShapeBuilder::glyph();
    // The outline runs along the top edge, bulges 64 units past the right edge at mid-height with
    // a curve, returns along the bottom and closes at the start. The mid-height is divided before
    // scaling: for y0 = -700, y1 = 0 and unit 20 the curve's control point is at -350 * 20 =
    // -7000.
    glyph.moveToTwips(x0 * unit, y0 * unit)
        .lineToTwips(x1 * unit, y0 * unit)
        .curveToTwips(x1 * unit + 64 * unit, (y0 + y1) / 2 * unit, x1 * unit, y1 * unit)
        .lineToTwips(x0 * unit, y1 * unit)
        .lineToTwips(x0 * unit, y0 * unit);
    return glyph;
}

// A font of three glyphs for the codes 'A', 'B' and the Cyrillic 0xC0 (А in
// Windows-1251) or U+0410.
swfbuilder::FontBuilder threeGlyphFont(int version, bool wideCodes)
{
    // The version 3 font uses an EM square of 20480 instead of 1024, so every glyph coordinate and
    // metric is multiplied by 20 for it.
    const int32_t unit = version == 3 ? 20 : 1;
    swfbuilder::FontBuilder font;
    font.version(version).name("Seed Sans").wideCodes(wideCodes).layout(
        static_cast<int16_t>(900 * unit), static_cast<int16_t>(200 * unit), static_cast<int16_t>(40 * unit));
    font.glyph('A', boxGlyph(0, -700, 500, 0, unit), static_cast<int16_t>(600 * unit));
    font.glyph('B', boxGlyph(50, -700, 450, -100, unit), static_cast<int16_t>(550 * unit));
    // With wide codes the third glyph takes the 16-bit code U+0410, otherwise the single byte
    // 0xC0.
    font.glyph(wideCodes ? 0x0410 : 0xC0, boxGlyph(0, -500, 300, 0, unit), static_cast<int16_t>(400 * unit));
    // One kerning pair between the first two glyphs, scaled like the other metrics.
    font.kerning('A', 'B', static_cast<int16_t>(-30 * unit));
    return font;
}

// A new seed is one more entry: a name that says what it exercises and a
// routine returning the movie. Each must read as a movie (make-fuzz-seeds
// fails otherwise) and should stay small and quick to play, so that every run
// of a fuzz target can afford it.
const FuzzSeed Seeds[] = {
    // Shapes of every DefineShape version, their fills and their lines.
    { "shape1-solid-curves",
        [] {
            ShapeBuilder shape;
            // A solid fill with a black line two pixels wide, so the outline is both filled and
            // stroked.
            shape.fill(Fill::solid(Red), Line(2, Black));
            shape.moveTo(0, 0).curveTo(30, -10, 60, 0).lineTo(60, 40).curveTo(30, 60, 0, 40).lineTo(0, 0);
            // forceVersion(1) keeps the shape in the first DefineShape layout even inside a SWF 3
            // movie.
            return showing(shape.forceVersion(1), 3);
        } },
    { "shape1-gradients",
        [] {
            ShapeBuilder shape;
            // Eight stops for the linear gradient and two for the radial one, each gradient spread
            // over its own 50-pixel half.
            shape.fill(Fill::linear(stops(8), gradientBox(0, 0, 50, 50))).rectangle(0, 0, 50, 50);
            shape.fill(Fill::radial(stops(2), gradientBox(50, 0, 50, 50))).rectangle(50, 0, 50, 50);
            return showing(shape.forceVersion(1), 4);
        } },
    { "shape2-style-groups",
        [] {
            ShapeBuilder shape;
            // Three hundred fill styles: more than 255, so the style count does not fit one byte.
            for (int i = 0; i < 300; ++i)
                shape.addFill(Fill::solid({ static_cast<uint8_t>(i), 0, 0 }));
            // Selecting style 299 needs the wider style indices that only so many styles allow.
            shape.select(0, 299, 0).rectangle(0, 0, 20, 20);
            // newStyles() starts a new style group, so the following fill and line replace the 300
            // styles for the next edges.
            shape.newStyles().fill(Fill::solid(Green), Line(1, Blue)).rectangle(20, 0, 20, 20);
            shape.newStyles().stroke(Line(3, Red)).moveTo(0, 30).lineTo(60, 30);
            return showing(shape.forceVersion(2), 5);
        } },
    { "shape3-alpha-spreads",
        [] {
            ShapeBuilder shape;
            // Stop alphas below 255 and the half-white line and fill give this shape colours with
            // alpha.
            Fill reflect = Fill::linear(stops(4, 100), gradientBox(0, 0, 20, 20));
            // The two gradients set different spread values, and the radial one also a non-zero
            // interpolation field.
            reflect.spread = 1;
            Fill repeat = Fill::radial(stops(3, 200), gradientBox(40, 0, 20, 20));
            repeat.spread = 2;
            repeat.interpolation = 1;
            shape.fill(reflect, Line(4, HalfWhite)).rectangle(0, 0, 40, 40);
            shape.fill(repeat).rectangle(40, 0, 40, 40);
            shape.fill(Fill::solid(HalfWhite)).polygon({ { 0, 50 }, { 80, 50 }, { 40, 80 } });
            return showing(shape, 6);
        } },
    { "shape4-line-styles",
        [] {
            ShapeBuilder shape;
            // Each of the three lines sets a different mix of join, cap, scaling and hinting
            // fields; the miter limit goes with join 2.
            Line miter(6, Blue);
            miter.join = 2;
            miter.miterLimit = 1.5;
            miter.startCap = 1;
            miter.endCap = 2;
            miter.noHScale = true;
            miter.pixelHinting = true;
            Line bevel(5, Green);
            bevel.join = 1;
            bevel.noVScale = true;
            bevel.noClose = true;
            Line filled(8, Black);
            // This line is drawn with a gradient fill instead of a plain colour.
            filled.fill = Fill::linear(stops(3), gradientBox(0, 0, 80, 80));
            shape.stroke(miter).polygon({ { 0, 0 }, { 60, 10 }, { 10, 30 } });
            shape.stroke(bevel).moveTo(0, 40).lineTo(30, 70).lineTo(60, 40);
            shape.stroke(filled).moveTo(0, 80).curveTo(40, 60, 80, 80);
            // The shape's own scaling flags are set as well as those of its lines.
            return showing(shape.scalingFlags(true, true), 8);
        } },
    { "shape4-focal-gradients",
        [] {
            ShapeBuilder shape;
            // Focal points of -0.75 and 1 place the focus off centre and at the edge, and 15 stops
            // give a long gradient record.
            shape.fill(Fill::focal(stops(15), -0.75, gradientBox(0, 0, 60, 60))).rectangle(0, 0, 60, 60);
            shape.fill(Fill::focal(stops(2), 1, gradientBox(60, 0, 30, 60))).rectangle(60, 0, 30, 60);
            return showing(shape, 8);
        } },
    { "shape-bitmap-fills",
        [] {
            // Character 2 is never defined and 65535 is the "no bitmap" id.
            ShapeBuilder shape;
            const FillKind kinds[] = { FillKind::RepeatingBitmap, FillKind::ClippedBitmap,
                FillKind::NonSmoothedRepeatingBitmap, FillKind::NonSmoothedClippedBitmap };
            double x = 0;
            for (FillKind kind : kinds) {
                // Each bitmap is shown one to one (20 twips per pixel) and moved by x * 20 twips
                // to the left edge of its rectangle.
                shape.fill(Fill::bitmap(2, { 20, 0, 0, 20, x * 20, 0 }, kind)).rectangle(x, 0, 20, 20);
                x += 20;
            }
            // The fill takes the bitmap id 65535 and the default matrix and kind.
            shape.fill(Fill::bitmap(65535)).rectangle(0, 20, 80, 20);
            return showing(shape);
        } },
    { "shape-hole-and-both-sides",
        [] {
            ShapeBuilder shape;
            const uint16_t outer = shape.addFill(Fill::solid(Red));
            const uint16_t inner = shape.addFill(Fill::solid(Blue));
            // The outer 60-pixel square has its fill on one side only.
            shape.select(0, outer, 0).rectangle(0, 0, 60, 60);
            // The inner square, from 400 to 800 twips (20 to 40 pixels), lies inside the outer one
            // and has a fill on both of its sides.
            shape.select(outer, inner, 0).moveToTwips(400, 400).lineToTwips(400, 800).lineToTwips(800, 800);
            shape.lineToTwips(800, 400).lineToTwips(400, 400);
            return showing(shape);
        } },
    { "shape-without-edges",
        [] {
            ShapeBuilder shape;
            shape.addFill(Fill::solid(Red));
            // A fill style with no edges at all, so the bounds are given as an empty rectangle.
            return showing(shape.bounds({ 0, 0, 0, 0 }));
        } },

    // The display list: PlaceObject 1, 2 and 3, moves, replacements, removals.
    { "place1-remove1",
        [] {
            MovieBuilder movie;
            // SWF 3 limits the display list to PlaceObject and RemoveObject, which name both the
            // character and the depth.
            movie.version(3).defineShape(1, square(Red));
            // A matrix and a colour transform on the first placement; the second one uses neither.
            movie.placeObject1(1, 1, { 2, 0, 0, 1, 200, 200 }, swf::ColorTransform { 0.5, 1, 1, 1, 40, 0, -20, 0 });
            movie.placeObject1(1, 2).showFrame();
            movie.removeObject1(1, 1).showFrame();
            // Each frame removes one depth, so the last frame shows nothing.
            movie.removeObject1(1, 2).showFrame();
            return movie.build();
        } },
    { "place2-move-replace-ratio",
        [] {
            MovieBuilder movie;
            movie.version(6).defineShape(1, square(Red)).defineShape(2, square(Blue));
            Placement first = named(10, 10, "box");
            // Ratio 0 here and 32768 on the move below give the ratio field two values.
            first.ratio = 0;
            movie.place(1, 1, first).place(2, 2, named(50, 10, "other")).showFrame();
            Placement moved = Placement::at(30, 30);
            moved.ratio = 32768;
            moved.colorTransform = swf::ColorTransform { 1, 1, 1, 0.5, 0, 0, 0, 0 };
            // The move changes depth 1 in place, then character 1 replaces character 2 at depth 2.
            movie.move(1, moved).replace(1, 2, Placement::at(60, 40)).showFrame();
            // Depth 2 is emptied, then character 2 replaces character 1 at depth 1.
            movie.remove(2).replace(2, 1).showFrame();
            // The second removal names depth 1 again after it is already empty.
            movie.remove(1).remove(1).showFrame();
            return movie.build();
        } },
    { "place2-clip-depths",
        [] {
            MovieBuilder movie;
            movie.version(6).defineShape(1, ShapeBuilder::filledRectangle(0, 0, 30, 30, Black));
            movie.defineShape(2, square(Red)).defineShape(3, square(Green));
            Placement mask = Placement::at(5, 5);
            // The mask at depth 1 clips depths 2 to 4, and the mask at depth 3 clips only itself,
            // so the masks overlap; depth 5 lies outside both.
            mask.clipDepth = 4;
            Placement innerMask = Placement::at(15, 15);
            innerMask.clipDepth = 3;
            movie.place(1, 1, mask).place(2, 2).place(1, 3, innerMask).place(3, 4, Placement::at(10, 10));
            movie.place(3, 5, Placement::at(20, 20)).showFrame();
            Placement emptyMask;
            emptyMask.clipDepth = 1;
            // The new mask clips up to depth 1, its own depth, so it hides nothing.
            movie.remove(1).place(1, 1, emptyMask).showFrame();
            return movie.build();
        } },
    { "place2-clip-actions",
        [] {
            MovieBuilder movie;
            movie.version(6).defineShape(1, square(Green)).defineSprite(2, walkingSprite());
            Placement withEvents = named(10, 10, "clip");
            // The event records are written for SWF 6's 32-bit flags, which is why the movie is
            // version 6.
            withEvents.clipActions = clipActions();
            // Two frames let the sprite's enter-frame handler run more than once.
            movie.place(2, 1, withEvents).showFrame(2);
            return movie.build();
        } },
    { "place3-blend-filters-cache",
        [] {
            MovieBuilder movie;
            movie.version(8).defineShape(1, square(Red));
            // One placement for each blend mode from 0 to 14 at depths 1 to 15; every even mode is
            // cached as a bitmap.
            for (uint8_t mode = 0; mode <= 14; ++mode) {
                Placement placement = Placement::at(mode * 5, mode * 3);
                placement.blendMode = mode;
                placement.cacheAsBitmap = mode % 2 == 0;
                // Only the fourth placement carries filters and only the sixth a class name.
                if (mode == 3)
                    placement.filters = filterList();
                if (mode == 5)
                    placement.className = "Sample.Box";
                movie.place(1, static_cast<uint16_t>(mode + 1), placement);
            }
            movie.showFrame();
            Placement moved;
            // The channel values lie outside the usual ranges, so the transform clamps.
            moved.colorTransform = swf::ColorTransform { 2, 0, -1, 1, 255, -255, 0, -128 };
            // The first call changes depth 4 without naming a character; the second places
            // character 1 at a new depth 20.
            movie.placeObject3(std::nullopt, 4, true, moved).placeObject3(1, 20, false, Placement::at(0, 0));
            movie.showFrame();
            return movie.build();
        } },

    // Sprites, frame labels and the movie's own fields.
    { "sprite-nested-labels",
        [] {
            MovieBuilder movie;
            movie.version(7).defineShape(1, square(Blue)).defineSprite(2, walkingSprite());
            SpriteBuilder outer;
            // The outer sprite holds two instances of the walking sprite, so labels and stops run
            // at two levels.
            outer.place(2, 1, named(0, 0, "inner")).place(2, 2, named(0, 45, "inner2")).showFrame(2);
            movie.defineSprite(3, outer);
            movie.label("start").place(3, 1, named(5, 5, "outer")).showFrame();
            // This label passes true as its second argument, unlike the other two.
            movie.label("anchor", true).showFrame();
            // The last frame removes the outer sprite, so the nested instances go with it.
            movie.label("end").remove(1).showFrame();
            return movie.build();
        } },
    { "sprite-as-mask",
        [] {
            MovieBuilder movie;
            movie.version(8).defineShape(1, ShapeBuilder::filledRectangle(0, 0, 80, 20, Black));
            // The squares take id 4 because 2 is the walking sprite.
            movie.defineShape(4, square(Red)).defineSprite(2, walkingSprite());
            Placement mask = named(0, 0, "mask");
            mask.clipDepth = 3;
            // The walking sprite, which moves its square between frames, masks depths 2 and 3.
            movie.place(2, 1, mask).place(4, 2, Placement::at(10, 0)).place(4, 3, Placement::at(30, 5)).showFrame(3);
            return movie.build();
        } },
    { "movie-fields",
        [] {
            MovieBuilder movie;
            // The frame rectangle starts at negative twips, and a rate of 0.5 is below one frame
            // per second.
            movie.version(9).frameRect({ -200, 2000, -100, 1500 }).frameRate(0.5).backgroundColor({ 10, 20, 30 });
            swfbuilder::FileAttributeFlags flags;
            flags.hasMetadata = true;
            flags.useNetwork = true;
            // The metadata and the frame label below hold non-ASCII text, which a SWF 6 or later
            // movie stores as UTF-8.
            movie.fileAttributes(flags).metadata("<rdf:RDF xmlns:rdf=\"x\"><t>Заставка</t></rdf:RDF>");
            movie.scriptLimits(64, 2).protect("$1$ab$0123456789abcdefghij");
            movie.defineShape(1, square(Green)).label("кадр").place(1, 1).showFrame(3);
            return movie.build();
        } },
    { "movie-old-version-labels",
        [] {
            // Before SWF 6 strings are Windows-1251: "\xEA\xE0\xE4\xF0" spells "кадр".
            MovieBuilder movie;
            movie.version(4).defineShape(1, square(Red)).place(1, 1);
            // The header declares five frames, more than the two shown.
            movie.label("\xEA\xE0\xE4\xF0").showFrame().label("second").showFrame().frameCount(5);
            return movie.build();
        } },

    // Actions: frame control, values, branches and targets.
    { "actions-frame-control",
        [] {
            // The gotos visit frames 0, 1, 4, 3 and 2 once each and stop there:
            // a goto cycle would spend every run in the engine's loop guard.
            MovieBuilder movie;
            movie.version(5).defineShape(1, square(Red)).place(1, 1);
            // Frame 0 goes to frame 1 through play and nextFrame.
            movie.doAction(ActionBuilder().play().nextFrame()).showFrame();
            // Frame 1 jumps ahead to frame 4.
            movie.doAction(ActionBuilder().gotoFrame(4)).showFrame();
            movie.label("three").doAction(ActionBuilder().waitForFrame(60, 1).toggleQuality().stopSounds().stop());
            movie.showFrame();
            // Frame 3 first names a label that does not exist, then the label on frame 2.
            movie.doAction(ActionBuilder().goToLabel("missing").goToLabel("three")).showFrame();
            // Frame 4 steps back to frame 3, and frame 2's stop ends the walk.
            movie.doAction(ActionBuilder().previousFrame()).showFrame();
            return movie.build();
        } },
    { "actions-values-variables",
        [] {
            ActionBuilder actions;
            // The empty string is the pool's third entry.
            actions.constantPool({ "name", "value", "" });
            // One value of each push type, including both constant forms, a float and a negative
            // zero double.
            actions.push({ PushValue::constant(0), PushValue::string("text"), PushValue::float32(1.5f),
                PushValue::null(), PushValue::undefined(), PushValue::reg(0), PushValue::boolean(true),
                PushValue::number(-0.0), PushValue::integer(-7), PushValue::constant(1, true) });
            // Of the ten pushed values setVariable takes two, the four pops and two traces six
            // more, and the last pop leaves one on the stack.
            actions.setVariable().pop().pop().pop().pop().trace().trace().pop();
            // The second lookup uses a slash-path to a variable that does not exist.
            actions.push("name").getVariable().trace().push("/:missing").getVariable().trace();
            // Constant 2 is the empty string, while 900 lies past the pool's three entries.
            actions.pushConstant(2).trace().push(1e300).trace().pushConstant(900).trace();
            MovieBuilder movie;
            movie.version(7).doAction(actions).showFrame();
            return movie.build();
        } },
    { "actions-branches",
        [] {
            ActionBuilder actions;
            // False does not branch, so "not taken" is traced.
            actions.pushBool(false).ifTrueTo("skip").push("not taken").trace();
            // 1 is true, so the branch skips "never".
            actions.push(1).ifTrueTo("skip").push("never").trace().label("skip");
            // The unconditional jump skips "jumped over".
            actions.jumpTo("after").push("jumped over").trace().label("after");
            // Offsets of 0 lead to the next action whether or not the branch is taken, so "done"
            // is traced.
            actions.push("").ifTrue(0).jump(0).push("done").trace().end();
            MovieBuilder movie;
            movie.version(6).doAction(actions).showFrame();
            return movie.build();
        } },
    { "actions-targets-urls",
        [] {
            MovieBuilder movie;
            movie.version(6).defineShape(1, square(Green)).defineSprite(2, walkingSprite());
            movie.place(2, 1, named(0, 0, "walker"));
            ActionBuilder actions;
            // The empty target returns later actions to the main timeline.
            actions.setTarget("walker").gotoFrame(1).goToLabel("middle").play().setTarget("");
            // A path below the sprite that names nothing, then the root path.
            actions.setTarget("/walker/nothing").stop().setTarget("/");
            actions.getUrl("http://example.invalid/", "_blank").getUrl("FSCommand:quit", "");
            // The two GetURL2 records pass different flag bytes, the second with a sprite name as
            // the window.
            actions.push("page.html").push("_self").getUrl2(0x01).push("vars.txt").push("walker").getUrl2(0xC2);
            movie.doAction(actions).showFrame(2);
            return movie.build();
        } },
    { "actions-inside-sprite",
        [] {
            SpriteBuilder sprite;
            // The sprite's first frame traces and jumps to its second frame, which stops, so the
            // actions do not loop.
            sprite.doAction(ActionBuilder().push("in sprite").trace().gotoFrame(1)).showFrame();
            sprite.doAction(ActionBuilder().push("_root").getVariable().pop().stop()).showFrame();
            MovieBuilder movie;
            movie.version(6).defineSprite(1, sprite).place(1, 1, named(0, 0, "looper")).showFrame(4);
            return movie.build();
        } },

    // Bitmaps of every tag and encoding, shown through clipped and
    // repeating fills.
    { "bitmaps-jpeg-tables",
        [] {
            // The JPEG is split so its tables go into a JPEGTables tag and the image alone into
            // DefineBits, which takes its tables from there.
            const auto split = swfbuilder::splitJpeg(swfbuilder::encodeJpeg(testPicture()));
            MovieBuilder movie;
            movie.version(6).frameSize(120, 90);
            movie.defineBitmap(swfbuilder::BitmapBuilder::jpegTables(split.tables))
                .defineBitmap(swfbuilder::BitmapBuilder::defineBits(2, split.image))
                .defineShape(1, pictureBox(2));
            movie.place(1, 1, Placement::at(10, 10)).showFrame();
            return movie.build();
        } },
    { "bitmaps-jpeg2-png-gif-jpeg3",
        [] {
            const swfbuilder::Picture picture = testPicture(128);
            // 64 alpha bytes, one for each pixel of the 8 by 8 picture.
            const std::vector<uint8_t> alpha(64, 160);
            MovieBuilder movie;
            movie.version(8).frameSize(120, 90);
            // The DefineBitsJPEG2 tags carry JPEG, PNG and GIF data, and the JPEG3 tag adds the
            // separate alpha.
            movie.defineBitmap(swfbuilder::BitmapBuilder::defineBitsJpeg2(2, swfbuilder::encodeJpeg(picture)))
                .defineBitmap(swfbuilder::BitmapBuilder::defineBitsJpeg2(3, swfbuilder::encodePng(picture)))
                .defineBitmap(swfbuilder::BitmapBuilder::defineBitsJpeg2(4, swfbuilder::encodeGif(picture)))
                .defineBitmap(swfbuilder::BitmapBuilder::defineBitsJpeg3(5, swfbuilder::encodeJpeg(picture), alpha));
            // Shapes 10 to 13 show bitmaps 2 to 5 at depths 1 to 4, 25 pixels apart, alternating a
            // repeating and a non-smoothed clipped fill.
            for (uint16_t i = 0; i < 4; ++i) {
                movie.defineShape(static_cast<uint16_t>(10 + i),
                    pictureBox(static_cast<uint16_t>(2 + i), i % 2 ? FillKind::RepeatingBitmap : FillKind::NonSmoothedClippedBitmap));
                movie.place(static_cast<uint16_t>(10 + i), static_cast<uint16_t>(1 + i), Placement::at(10 + 25 * i, 10));
            }
            movie.showFrame();
            return movie.build();
        } },
    { "bitmaps-lossless",
        [] {
            using swfbuilder::LosslessFormat;
            const swfbuilder::Picture picture = testPicture(200);
            MovieBuilder movie;
            movie.version(8).frameSize(160, 90);
            // Each lossless format is tried without alpha, and the colour-mapped and 32-bit ones
            // with alpha as well.
            const std::pair<LosslessFormat, bool> kinds[] = { { LosslessFormat::ColorMapped, false },
                { LosslessFormat::Pix15, false }, { LosslessFormat::Pix32, false },
                { LosslessFormat::ColorMapped, true }, { LosslessFormat::Pix32, true } };
            uint16_t id = 2;
            for (auto [format, withAlpha] : kinds) {
                // The bitmap id doubles as the depth and as the key for its shape id, id + 20, so
                // bitmaps 2 to 6 sit 30 pixels apart.
                movie.defineBitmap(swfbuilder::BitmapBuilder::defineBitsLossless(id, picture, format, withAlpha));
                movie.defineShape(static_cast<uint16_t>(id + 20), pictureBox(id));
                movie.place(static_cast<uint16_t>(id + 20), id, Placement::at(5 + 30 * (id - 2), 10));
                ++id;
            }
            movie.showFrame();
            return movie.build();
        } },

    // A morph shape with a gradient and a widening line, shown at ratios.
    { "morph-gradient-line",
        [] {
            swfbuilder::MorphShapeBuilder morph;
            // The fill and line each take a start and an end style; the gradient gains alpha and
            // moves, and the line widens from 1 to 6.
            const uint16_t fill = morph.addFill(Fill::linear(stops(3), gradientBox(0, 0, 40, 40)),
                Fill::linear(stops(3, 128), gradientBox(20, 10, 60, 30)));
            const uint16_t line = morph.addLine(Line(1, Black), Line(6, Red));
            // Both outlines have four edges after the move, but the curve comes second at the
            // start and first at the end.
            morph.start().select(0, fill, line).moveTo(0, 0).lineTo(40, 0).curveTo(50, 20, 40, 40).lineTo(0, 40).lineTo(0, 0);
            morph.end().moveTo(20, 10).curveTo(50, 0, 80, 10).lineTo(80, 40).lineTo(20, 40).lineTo(20, 10);
            MovieBuilder movie;
            movie.version(8).frameSize(120, 90).defineMorphShape(1, morph);
            // Ratios 0, 21845, 43690 and 65535 show the morph at 0, one third, two thirds and all
            // of the way.
            for (uint16_t ratio : { 0, 21845, 43690, 65535 }) {
                Placement placement;
                placement.ratio = ratio;
                // The first frame places the morph and later frames only change its ratio.
                if (ratio == 0)
                    movie.place(1, 1, placement);
                else
                    movie.move(1, placement);
                movie.showFrame();
            }
            return movie.build();
        } },

    // Fonts of every tag and static text drawn with them.
    { "fonts-static-text",
        [] {
            const swfbuilder::FontBuilder old = threeGlyphFont(2, false);
            swfbuilder::TextBuilder text;
            text.bounds({ 0, 2000, -400, 200 }).matrix({ 1, 0, 0, 1, 200, 600 });
            // The first record draws three glyphs of font 1 at 400 twips, 20 pixels.
            text.record().font(1, 400).color(Blue).x(0).y(0).glyph(0, 240).glyph(1, 220).glyph(2, 160);
            // The second record uses font 2 with a translucent colour and glyph index 7, past the
            // font's three glyphs.
            text.record().font(2, 600).color({ 200, 0, 0, 128 }).glyph(2, 300).glyph(0, 300).glyph(7, 100);
            swfbuilder::TextBuilder oldText;
            oldText.record().font(3, 300).color(Green).x(0).y(300).glyph(1, 200).glyph(0, 200);
            MovieBuilder movie;
            movie.version(5).frameSize(160, 90);
            // Font 1 is the narrow DefineFont2, font 2 the DefineFont3 with wide codes and a name
            // tag, and font 3 the same old font as a DefineFont with its separate info tag.
            movie.rawTag(swfbuilder::tag::DefineFont2, old.tagBody(1))
                .rawTag(swfbuilder::tag::DefineFont3, threeGlyphFont(3, true).tagBody(2))
                .rawTag(swfbuilder::tag::DefineFontName, swfbuilder::fontNameBody(2, "Seed Sans", "free"))
                .rawTag(swfbuilder::tag::DefineFont, old.defineFontBody(3))
                .rawTag(swfbuilder::tag::DefineFontInfo, old.fontInfoBody(3, 1))
                .rawTag(text.tagCode(), text.tagBody(10))
                .rawTag(oldText.tagCode(), oldText.tagBody(11));
            // Characters 10 and 11 are the two texts; the fonts are never placed.
            movie.place(10, 1).place(11, 2, Placement::at(0, 40)).showFrame();
            return movie.build();
        } },

    // Text fields: device and embedded fonts, HTML, a bound variable that
    // changes, password, auto-size.
    { "edit-text-fields",
        [] {
            swfbuilder::EditTextBuilder device;
            // Font 9 is never defined, and the field is bound to the variable score.
            device.boundsPixels(0, 0, 100, 20).variable("score").text("0").font(9, 240).color(Black).border().layout(1, 40, 40, 20, -20);
            swfbuilder::EditTextBuilder embedded;
            // The text holds a carriage return, which breaks the line in a multiline field.
            embedded.boundsPixels(0, 0, 100, 40).text("AB\rBA").font(1, 300).useOutlines().multiline().wordWrap().layout(2);
            swfbuilder::EditTextBuilder html;
            html.boundsPixels(0, 0, 120, 40)
                .html()
                .multiline()
                .autoSize()
                .text("<p align=\"right\"><b>Bold</b> <font face=\"_typewriter\" size=\"20\" color=\"#FF0000\">red &amp; big</font><br>next</p>");
            swfbuilder::EditTextBuilder secret;
            // The text of six characters is longer than the maximum length of 4.
            secret.boundsPixels(0, 0, 60, 20).text("hidden").password().maxLength(4);
            MovieBuilder movie;
            movie.version(6).frameSize(160, 120);
            movie.rawTag(swfbuilder::tag::DefineFont2, threeGlyphFont(2, true).tagBody(1))
                .rawTag(swfbuilder::tag::DefineEditText, device.tagBody(10))
                .rawTag(swfbuilder::tag::DefineEditText, embedded.tagBody(11))
                .rawTag(swfbuilder::tag::DefineEditText, html.tagBody(12))
                .rawTag(swfbuilder::tag::DefineEditText, secret.tagBody(13));
            movie.place(10, 1).place(11, 2, Placement::at(0, 25)).place(12, 3, Placement::at(0, 70)).place(13, 4, Placement::at(100, 0));
            movie.showFrame();
            // The second frame sets score to "1500", which the bound field then shows.
            movie.doAction(ActionBuilder().push("score").push("1500").setVariable()).showFrame();
            return movie.build();
        } },

    // Compressed movies.
    { "compressed-shapes-actions",
        [] {
            ShapeBuilder shape;
            shape.fill(Fill::radial(stops(5), gradientBox(0, 0, 40, 40)), Line(2, Black)).rectangle(0, 0, 40, 40);
            MovieBuilder movie;
            // Version 6 is the first SWF version whose files may be compressed.
            movie.version(6).compressed(true).defineShape(1, shape);
            movie.place(1, 1, named(10, 10, "circle")).doAction(ActionBuilder().push("zipped").trace()).showFrame();
            movie.move(1, Placement::at(40, 30)).showFrame();
            return movie.build();
        } },
    { "compressed-sprite",
        [] {
            MovieBuilder movie;
            // Version 10, the highest in the seeds.
            movie.version(10).compressed(true).defineShape(1, square(Red)).defineSprite(2, walkingSprite());
            movie.place(2, 1, named(0, 0, "walker")).showFrame(3);
            return movie.build();
        } },

    // Buttons, clip events and listeners for the synthetic mouse and keys.
    { "buttons-events",
        [] {
            namespace state = swfbuilder::buttonState;
            namespace when = swfbuilder::buttonCondition;
            namespace event = swf::ClipEvent;
            swfbuilder::ButtonBuilder button;
            // The second record shows one character in both the over and hit states.
            button.record(state::Up, 1, 1).record(state::Over | state::Hit, 2, 1).record(state::Down, 3, 1);
            button.action(when::Release, ActionBuilder().nextFrame()).action(when::Press | when::RollOver, ActionBuilder().push("b").trace());
            // This action has condition 0 and a third argument that the other two actions leave
            // out.
            button.action(0, ActionBuilder().play(), 1);
            // The menu button is a copy of the first that only adds track-as-menu.
            swfbuilder::ButtonBuilder menu = button;
            menu.trackAsMenu();
            Placement clip = named(20, 0, "clip");
            // Three clip event records, the key-press one with an extra argument of 32.
            clip.clipActions = swfbuilder::clipActions({ { event::Press | event::Release, ActionBuilder().push("c").trace() },
                { event::KeyPress, ActionBuilder().previousFrame(), 32 }, { event::MouseMove | event::Unload, ActionBuilder().stop() } });
            MovieBuilder movie;
            movie.frameSize(64, 48).defineShape(1, square(Red)).defineShape(2, square(Green)).defineShape(3, square(Blue));
            movie.defineButton(10, button).defineButton(11, menu).defineSprite(12, walkingSprite());
            // The init action runs for sprite 12 before its instance is placed.
            movie.initAction(12, ActionBuilder().push("init").trace());
            movie.place(10, 1).place(11, 2, Placement::at(0, 24)).place(12, 3, clip).showFrame();
            ActionBuilder drag;
            drag.pushBool(false).pushBool(true).push("clip").startDrag();
            // Frame 2 removes the clip at depth 3, then starts a drag on the name clip.
            movie.remove(3).doAction(drag).showFrame();
            return movie.build();
        } },

    // Sounds: event sounds of the small codecs with every sound info field,
    // and stream sounds (short tones: the fuzzer mutates their data).
    { "sound-events",
        [] {
            // A short 880 Hz tone at 11025 samples per second, written as 16-bit PCM, ADPCM and
            // 8-bit PCM.
            auto tone = swfbuilder::sineTone(880, 0.05, 11025);
            MovieBuilder movie;
            movie.rawTag(swfbuilder::tag::DefineSound,
                swfbuilder::defineSoundBody(1, { 3, 1, true, false }, uint32_t(tone.size()), swfbuilder::pcm16Bytes(tone)));
            movie.rawTag(swfbuilder::tag::DefineSound,
                swfbuilder::defineSoundBody(2, { 1, 1, true, true }, uint32_t(tone.size() / 2),
                    swfbuilder::encodeAdpcm(tone, 2, 3)));
            movie.rawTag(swfbuilder::tag::DefineSound,
                swfbuilder::defineSoundBody(3, { 0, 0, false, false }, uint32_t(tone.size()), swfbuilder::pcm8Bytes(tone)));
            // Sound 1 is exported under the name tone.
            movie.rawTag(swfbuilder::tag::ExportAssets, swfbuilder::exportAssetsBody({ { 1, "tone" } }));
            swfbuilder::SoundInfoFields info;
            info.inPoint = 10;
            info.outPoint = 400;
            info.loops = 3;
            // Two envelope points, the levels trading places between them.
            info.envelope = { { 0, 32768, 0 }, { 300, 0, 32768 } };
            movie.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1, info));
            // The second sound starts without any sound info fields.
            movie.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(2)).showFrame();
            // The third sound reuses the first's fields and also sets noMultiple.
            info.noMultiple = true;
            movie.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(3, info));
            movie.doAction(ActionBuilder().stopSounds()).showFrame();
            return movie.build();
        } },
    { "sound-stream-adpcm",
        [] {
            MovieBuilder movie;
            movie.frameRate(24);
            // Each stream block holds 230 samples, so 5512 samples per second makes each tone 230
            // samples long.
            movie.rawTag(swfbuilder::tag::SoundStreamHead, swfbuilder::soundStreamHeadBody({ 1, 0, true, false }, 230));
            for (int frame = 0; frame < 4; ++frame) {
                // The pitch rises by 100 Hz from frame to frame.
                auto tone = swfbuilder::sineTone(440 + 100 * frame, 230 / 5512.0, 5512);
                movie.rawTag(swfbuilder::tag::SoundStreamBlock, swfbuilder::encodeAdpcm(tone, 1, 2 + frame)).showFrame();
            }
            return movie.build();
        } },
    { "sound-mp3",
        [] {
            auto tone = swfbuilder::sineTone(440, 0.1, 22050);
            // A tenth of a second at 22050 samples per second is 2205 samples, split into MP3
            // packets.
            auto packets = swfbuilder::encodeMp3(tone, 22050);
            MovieBuilder movie;
            // Two zero bytes precede the joined MP3 frames in the DefineSound data.
            std::vector<uint8_t> data = { 0, 0 };
            auto frames = swfbuilder::joined(packets);
            data.insert(data.end(), frames.begin(), frames.end());
            movie.rawTag(swfbuilder::tag::DefineSound,
                swfbuilder::defineSoundBody(1, { 2, 2, true, false }, uint32_t(tone.size()), data));
            movie.rawTag(swfbuilder::tag::StartSound, swfbuilder::startSoundBody(1));
            movie.rawTag(swfbuilder::tag::SoundStreamHead2, swfbuilder::soundStreamHeadBody({ 2, 2, true, false }, 1152));
            for (const auto& packet : packets)
                movie.rawTag(swfbuilder::tag::SoundStreamBlock, swfbuilder::mp3StreamBlockBody(1152, 0, packet)).showFrame();
            return movie.build();
        } },

    // Buttons and clips as script objects: handlers and properties set by
    // scripts, labelled button frames, a registered class on a placed clip,
    // a bitmap fill, the player's properties and a drop target.
    { "script-buttons-clips",
        [] {
            namespace state = swfbuilder::buttonState;
            swfbuilder::ButtonBuilder button;
            button.record(state::Up | state::Hit, 1, 1).record(state::Over, 2, 1).record(state::Down, 3, 1);
            SpriteBuilder labelled;
            // The sprite's frames are labelled _up, _over and _down, with a stop on the first.
            labelled.place(1, 1).label("_up").doAction(ActionBuilder().stop()).showFrame();
            labelled.replace(2, 1).label("_over").showFrame().replace(3, 1).label("_down").showFrame();
            SpriteBuilder holder;
            holder.place(13, 1, named(0, 0, "inner")).showFrame();
            ActionBuilder handler;
            handler.push("this").getVariable().push("_name").getMember().trace();
            ActionBuilder classActions;
            // Thing is a function whose body is the handler, which traces this._name.
            classActions.push("Thing").defineFunction("", {}, handler).setVariable();
            // Arguments go on the stack last first, then their count and the object: this calls
            // Object.registerClass("Thing", Thing).
            classActions.push("Thing").getVariable().push("Thing").push(2).push("Object").getVariable();
            classActions.push("registerClass").callMethod().pop();
            ActionBuilder a;
            for (const char* target : { "btn", "clip" }) {
                // Each of the five handlers is set as a member of btn and of clip.
                for (const char* name : { "onPress", "onRelease", "onRollOver", "onDragOut", "onReleaseOutside" })
                    a.push(target).getVariable().push(name).defineFunction("", {}, handler).setMember();
            }
            a.push("btn").getVariable().push("_xscale").push(150).setMember();
            a.push("btn").getVariable().push("trackAsMenu").pushBool(true).setMember();
            a.push("_quality").push("BEST").setVariable();
            // loadBitmap looks up pic, the name under which bitmap 5 is exported, and stores the
            // result in bmp.
            a.push("bmp").push("pic").push(1).push("flash").getVariable().push("display").getMember();
            a.push("BitmapData").getMember().push("loadBitmap").callMethod().setVariable();
            // This creates the empty clip pen at depth 1 of _root.
            a.push(1).push("pen").push(2).push("_root").getVariable().push("createEmptyMovieClip").callMethod().pop();
            // The two booleans stay beneath the six name-value pairs, which initObject turns into
            // a matrix object scaling by 3.
            a.pushBool(true).pushBool(false).push("a").push(3).push("b").push(0).push("c").push(0).push("d").push(3);
            a.push("tx").push(0).push("ty").push(0).push(6).initObject();
            // beginBitmapFill receives bmp, the matrix and the two booleans left under it.
            a.push("bmp").getVariable().push(4).push("pen").getVariable().push("beginBitmapFill").callMethod().pop();
            a.push(30).push(30).push(2).push("pen").getVariable().push("lineTo").callMethod().pop();
            a.push(0).push(30).push(2).push("pen").getVariable().push("lineTo").callMethod().pop();
            // startDrag is called on the clip with no arguments.
            a.push(0).push("clip").getVariable().push("startDrag").callMethod().pop();
            a.push("clip").getVariable().push("_droptarget").getMember().trace();
            MovieBuilder movie;
            movie.version(8).frameSize(64, 48).defineShape(1, square(Red)).defineShape(2, square(Green));
            movie.defineShape(3, square(Blue)).defineButton(10, button).defineSprite(11, labelled);
            movie.defineSprite(13, walkingSprite()).defineSprite(12, holder);
            movie.defineBitmap(swfbuilder::BitmapBuilder::defineBitsLossless(5,
                swfbuilder::Picture::quarters(4, 4, Red, Green, Blue, Black), swfbuilder::LosslessFormat::Pix32, false));
            // Exporting sprite 13 as Thing lets the init action register the class for it, so the
            // holder's inner instance gets it.
            movie.exportAssets({ { 5, "pic" }, { 13, "Thing" } }).initAction(13, classActions);
            movie.place(10, 1, named(0, 0, "btn")).place(11, 2, named(30, 10, "clip")).place(12, 3, named(10, 20, "box"));
            movie.doAction(a).showFrame();
            // Frame 2 removes the holder at depth 3.
            movie.remove(3).showFrame();
            return movie.build();
        } },

    { "text-field-scripts",
        [] {
            // An input field over the stage with formats, restrict and the
            // focus set by the script, and a second one in the tab order:
            // the fuzzer's clicks and keys then edit, select and tab.
            ActionBuilder a;
            for (const char* name : { "tf", "other" }) {
                // tf gets depth 1 at the top and other depth 2 at 30 pixels down, both 64 by 30.
                a.push(name)
                    .callMethod("_root", "createTextField",
                        { PushValue::string(name), PushValue::integer(name[0] == 't' ? 1 : 2), PushValue::number(0),
                            PushValue::number(name[0] == 't' ? 0 : 30), PushValue::number(64), PushValue::number(30) })
                    .setVariable();
                a.push(name).getVariable().push({ PushValue::string("type"), PushValue::string("input") }).setMember();
            }
            for (const auto& [member, value] : std::vector<std::pair<const char*, PushValue>> {
                     { "multiline", PushValue::boolean(true) }, { "wordWrap", PushValue::boolean(true) },
                     { "html", PushValue::boolean(true) }, { "restrict", PushValue::string("a-z^q\\-0-9") },
                     { "maxChars", PushValue::integer(40) }, { "variable", PushValue::string("typed") },
                     { "htmlText", PushValue::string("<p align='right'><b>ab</b><font size='30' color='#ff0000'>cd"
                                                      "</font><br>ef&amp;<i>gh</p>") } })
                a.push("tf").getVariable().push({ PushValue::string(member), value }).setMember();
            // Only the second field has a tab index.
            a.push("other").getVariable().push({ PushValue::string("tabIndex"), PushValue::integer(1) }).setMember();
            // The 0 is the argument count for the TextFormat constructor.
            a.push("fmt").push({ PushValue::integer(0), PushValue::string("TextFormat") }).newObject().setVariable();
            a.push("fmt").getVariable().push({ PushValue::string("underline"), PushValue::boolean(true) }).setMember();
            a.push("fmt").getVariable().storeRegister(1).pop();
            // Register 1 holds the format, applied to characters 1 to 5.
            a.callMethod("tf", "setTextFormat", { PushValue::integer(1), PushValue::integer(5), PushValue::reg(1) }).pop();
            a.push("tf").getVariable().storeRegister(2).pop();
            // The focus goes to tf through register 2, before its selection is set and replaced.
            a.callMethod("Selection", "setFocus", { PushValue::reg(2) }).pop();
            a.callMethod("Selection", "setSelection", { PushValue::integer(2), PushValue::integer(5) }).pop();
            a.callMethod("tf", "replaceSel", { PushValue::string("XY") }).pop();
            a.stop();
            MovieBuilder movie;
            movie.frameSize(64, 64).doAction(a).showFrame();
            return movie.build();
        } },
};

} // namespace

std::span<const FuzzSeed> fuzzSeeds()
{
    // Seeds has static storage duration, so the returned span stays valid for the whole run.
    return Seeds;
}

} // namespace fuzzseeds
