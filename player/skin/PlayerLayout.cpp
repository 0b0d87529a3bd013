#include "player/skin/PlayerLayout.h"

namespace vantor {

namespace {

void place(QRect& rect, int left, int top, int width, int height)
{
    if (width >= 0 && height >= 0)
        rect = QRect(left, top, width, height);
}

void setHeight(QRect& rect, int height)
{
    if (height >= 0)
        rect.setHeight(height);
}

void setValue(int& value, int wanted)
{
    if (wanted >= 0)
        value = wanted;
}

// The sidebar's height for the inputs; previous where it would come out
// negative.
int sidebarHeight(const LayoutInputs& in, int previous)
{
    int height = previous;
    // Without the bar the sidebar reaches a fixed 64 pixels past the bottom.
    setValue(height, in.controlsShown ? in.client.height() : in.client.height() + 64);
    return height;
}

} // namespace

PlayerLayout LayOut(const LayoutInputs& in, const PlayerLayout& previous)
{
    PlayerLayout out = previous;
    const int clientWidth = in.client.width();
    const int clientHeight = in.client.height();
    // The sidebar's pieces follow the sidebar's height; worked out first, it
    // lets one run give them their final places.
    out.sidebarHeight = sidebarHeight(in, previous.sidebarHeight);

    if (in.sidebarShown) {
        place(out.movie, in.sidebarWidth, 0, clientWidth - in.sidebarWidth, clientHeight - in.barHeight);
        place(out.controls, in.sidebarWidth, out.movie.height(), clientWidth - in.sidebarWidth, in.barHeight);
        setValue(out.baseHeight, out.sidebarHeight - in.baseTop - in.bottomHeight);
        out.bottomTop = out.sidebarHeight - in.bottomHeight;
    } else {
        place(out.movie, 0, 0, clientWidth, out.movie.height());
        place(out.controls, 0, out.movie.height(), clientWidth, in.barHeight);
    }

    if (in.controlsShown) {
        setHeight(out.movie, clientHeight - in.barHeight);
        setValue(out.middleWidth, out.controls.width() - in.leftWidth - in.rightWidth);
        out.rightLeft = out.controls.width() - in.rightWidth;
        out.fastForwardLeft = out.rightLeft + FastForwardOnRightPiece;
        setValue(out.timeWidth, out.middleWidth + 4);
    } else {
        setHeight(out.movie, clientHeight);
    }
    out.controls.moveTop(out.movie.height());
    return out;
}

} // namespace vantor
