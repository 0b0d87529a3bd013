// Where the player cuts and places a skin's pictures. The player fixes these
// rectangles and offsets; the pictures drawn here are made to fit them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace skins {

// "controlbar.png" and the three pieces the player cuts from it. The middle
// piece is stretched across the bar, so everything drawn over its columns
// must be the same in every column.
inline constexpr QSize ControlBarSize(272, 64);
inline constexpr QRect LeftPiece(0, 0, 134, 64);
inline constexpr QRect MiddlePiece(134, 0, 100, 40);
inline constexpr QRect RightPiece(234, 0, 38, 40);

// "sidebar.png": the base piece is stretched vertically.
inline constexpr QSize SidebarSize(64, 264);
inline constexpr QRect SidebarTop(0, 0, 64, 16);
inline constexpr QRect SidebarBase(0, 16, 64, 184);
inline constexpr QRect SidebarBottom(0, 200, 64, 64);

// The time label lies from two pixels left of the middle piece to two
// pixels right of it, at the row below; the position fill starts at its
// left edge one row lower and grows to the label's width.
inline constexpr int TimeLabelTop = 12;
inline constexpr int ProgressTop = 13;
inline constexpr int ProgressLeft = 132;
inline constexpr QSize ProgressSize(8, 14);

// Under the middle and right pieces the bar shows the system's button face;
// the status text sits there, eight pixels from the right edge.
inline constexpr int StatusTopFromBottom = 16;
inline constexpr int StatusRightMargin = 8;

enum class Glyph { PlayPause, Stop, Rewind, FastForward };

// A transport button: the file name stem ("_up"/"_down" follows), the
// piece it lies over, its fixed offset in that piece and the size chosen
// for its picture.
struct ButtonPlace {
    const char* stem;
    Glyph glyph;
    bool main;
    bool onRightPiece;
    QPoint offset;
    QSize size;

    // The button's rectangle in "controlbar.png" coordinates.
    constexpr QRect rectInBar() const
    {
        const QPoint piece = onRightPiece ? RightPiece.topLeft() : LeftPiece.topLeft();
        return QRect(piece + offset, size);
    }
};

// Rewind and fast-forward are centred on the time display's middle row
// (y 20) so that they frame it as one seek control.
inline constexpr ButtonPlace Buttons[] = {
    { "play", Glyph::PlayPause, true, false, QPoint(9, 14), QSize(38, 38) },
    { "stop", Glyph::Stop, false, false, QPoint(51, 13), QSize(32, 32) },
    { "rwd", Glyph::Rewind, false, false, QPoint(100, 8), QSize(24, 24) },
    { "ffwd", Glyph::FastForward, false, true, QPoint(13, 8), QSize(24, 24) },
};

inline constexpr const ButtonPlace& PlayButton = Buttons[0];
inline constexpr const ButtonPlace& StopButton = Buttons[1];
inline constexpr const ButtonPlace& RewindButton = Buttons[2];
inline constexpr const ButtonPlace& FastForwardButton = Buttons[3];

} // namespace skins
