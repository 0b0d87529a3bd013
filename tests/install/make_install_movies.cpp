// Writes the movies the installed-program tests open, convert and make
// thumbnails of:
//   compressed.swf  a "CWS" movie showing a red square
//   plain.swf       the same movie uncompressed, for a conversion
//   greedy-script.swf  a script doubling a string until memory runs out
//   greedy-bitmaps.swf  lossless bitmaps that together need 1.5 GiB
//     make_install_movies OUTPUT_DIR
#include "tools/swfbuilder/SwfBuilder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace swfbuilder;

MovieBuilder squareMovie(bool compressed)
{
    MovieBuilder movie;
    movie.frameSize(200, 100).backgroundColor({ 255, 255, 255, 255 }).compressed(compressed);
    movie.defineShape(1, ShapeBuilder::filledRectangle(50, 25, 100, 50, { 200, 0, 0, 255 }));
    movie.place(1, 1).showFrame();
    return movie;
}

MovieBuilder greedyScript()
{
    // s = "x"; do { s = s + s; } while (true);
    // About thirty rounds of a few actions each reach the memory cap, far
    // fewer actions than the interpreter runs between looks at its clock: the
    // memory cap, not the script time limit, is what stops it.
    ActionBuilder actions;
    actions.push("s").push("x").setVariable();
    actions.label("again");
    actions.push("s").push("s").getVariable().push("s").getVariable().stringAdd().setVariable();
    actions.jumpTo("again");
    MovieBuilder movie;
    movie.frameSize(200, 100).doAction(actions).showFrame();
    return movie;
}

MovieBuilder greedyBitmaps()
{
    // Each bitmap stays within what one may decode (64 MiB); together they
    // ask for 1.5 GiB, all drawn in the first frame.
    constexpr int side = 4096;
    constexpr uint16_t count = 24;
    const std::vector<uint8_t> pixels(size_t(side) * side * 4, 0xFF);
    const std::vector<uint8_t> zlibData = deflateBytes(pixels);
    MovieBuilder movie;
    movie.frameSize(240, 100);
    for (uint16_t n = 0; n < count; ++n) {
        const uint16_t bitmap = uint16_t(1 + 2 * n);
        movie.defineBitmap(BitmapBuilder::rawLossless(bitmap, 5, side, side, 0, zlibData, true));
        ShapeBuilder picture;
        const double x = 10.0 * n;
        picture.fill(Fill::bitmap(bitmap, {}, FillKind::ClippedBitmap)).rectangle(x, 0, 10, 100);
        movie.defineShape(uint16_t(bitmap + 1), picture);
        movie.place(uint16_t(bitmap + 1), uint16_t(n + 1));
    }
    movie.showFrame();
    return movie;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_install_movies OUTPUT_DIR\n");
        return 1;
    }
    const std::string out = argv[1];
    const bool written = squareMovie(true).save(out + "/compressed.swf") && squareMovie(false).save(out + "/plain.swf")
        && greedyScript().save(out + "/greedy-script.swf") && greedyBitmaps().save(out + "/greedy-bitmaps.swf");
    if (!written) {
        std::fprintf(stderr, "make_install_movies: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
