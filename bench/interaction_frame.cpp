// Script and events per frame, drawing left out: 500 clips each moving
// itself in an onEnterFrame handler, and 500 buttons under a mouse that
// crosses them every frame (roll-overs and roll-outs with actions).
//     interaction_frame [frames]
#include "bench/BenchSupport.h"
#include "swf/control/MoviePlayer.h"
#include "swf/format/MovieReader.h"
#include "tools/swfbuilder/SwfBuilder.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using swfbuilder::ActionBuilder;
using swfbuilder::ButtonBuilder;
using swfbuilder::MovieBuilder;
using swfbuilder::Placement;
using swfbuilder::ShapeBuilder;

constexpr int clips = 500, buttons = 500;

ShapeBuilder square(swf::Rgba color, double side)
{
    ShapeBuilder shape;
    shape.fill(swfbuilder::Fill::solid(color)).rectangle(0, 0, side, side);
    return shape;
}

MovieBuilder benchMovie()
{
    MovieBuilder movie;
    movie.frameSize(550, 400);
    movie.defineShape(1, square({ 200, 0, 0, 255 }, 10))
        .defineShape(2, square({ 0, 200, 0, 255 }, 18))
        .defineShape(3, square({ 0, 0, 200, 255 }, 18));
    swfbuilder::SpriteBuilder mover;
    mover.place(1, 1).showFrame();
    movie.defineSprite(10, mover);
    namespace state = swfbuilder::buttonState;
    namespace when = swfbuilder::buttonCondition;
    ButtonBuilder button;
    button.record(state::Up | state::Hit, 2, 1).record(state::Over | state::Down, 3, 1);
    button.action(when::RollOver, ActionBuilder().push("overs").push("overs").getVariable().increment().setVariable());
    button.action(when::RollOut, ActionBuilder().push("outs").push("outs").getVariable().increment().setVariable());
    movie.defineButton(11, button);

    for (int i = 0; i < clips; ++i) {
        Placement placement = Placement::at((i * 37) % 540, (i * 13) % 390);
        placement.name = "c" + std::to_string(i);
        movie.place(10, static_cast<uint16_t>(1 + i), placement);
    }
    for (int i = 0; i < buttons; ++i)
        movie.place(11, static_cast<uint16_t>(1 + clips + i), Placement::at((i % 25) * 22, (i / 25) * 20));

    // function move() { this._x = (this._x + 3) % 550; } given to every clip.
    ActionBuilder body;
    body.push("this").getVariable().push("_x");
    body.push("this").getVariable().push("_x").getMember().push(3).add2().push(550).modulo().setMember();
    ActionBuilder a;
    a.push("overs").push(0).setVariable().push("outs").push(0).setVariable();
    a.defineFunction("move", {}, body);
    for (int i = 0; i < clips; ++i)
        a.push("c" + std::to_string(i)).getVariable().push("onEnterFrame").push("move").getVariable().setMember();
    a.stop();
    movie.doAction(a).showFrame();
    return movie;
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int frames = bench::countArgument(argc, argv, 1, 300, 10);
    auto movie = swf::readMovie(benchMovie().build());
    if (!movie) {
        std::fprintf(stderr, "the bench movie does not read\n");
        return 1;
    }
    swf::MoviePlayer player;
    player.load(std::make_shared<const swf::Movie>(std::move(*movie)));
    player.runPendingActions();

    std::vector<double> withMouse, scriptOnly;
    for (int frame = 0; frame < frames; ++frame) {
        // The mouse sweeps the grid of buttons, a few buttons per frame.
        double x = (frame * 7) % 550, y = (frame * 3) % 400;
        auto start = std::chrono::steady_clock::now();
        player.input(swf::MouseMoved { x, y });
        player.tick();
        withMouse.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        start = std::chrono::steady_clock::now();
        player.tick();
        scriptOnly.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%d clips with onEnterFrame, %d buttons, %d frames\n", clips, buttons, frames);
    std::printf("frame with a mouse move: %7.3f ms median\n", bench::median(withMouse));
    std::printf("frame, mouse still:      %7.3f ms median\n", bench::median(scriptOnly));
    std::printf("roll-overs counted: %s, x of c0: %s\n", player.variable("overs").toStdString().c_str(),
        player.variable("c0._x").toStdString().c_str());
    return 0;
}
