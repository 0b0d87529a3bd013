#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace pnglib {
class IPngImage;
}

namespace vantor::skin {

// The pieces of the control bar and the sidebar a skin gives a picture.
enum class SkinPiece : std::size_t {
    Left,        // imgLeft
    Middle,      // imgMid
    Right,       // imgRite
    Top,         // imgTop
    Base,        // imgBase
    Bottom,      // imgBotm
    Bar,         // imgBar
    Play,        // imgPlay
    Stop,        // imgStop
    Rewind,      // imgRwd
    FastForward, // imgFFwd
};
inline constexpr std::size_t SkinPieceCount = 11;

struct PiecePicture {
    QImage picture; // null: the piece shows nothing
    std::optional<QSize> size; // nothing: the piece keeps the size it has

    bool operator==(const PiecePicture&) const = default;
};

// A composed skin: what each piece shows, and the buttons' pressed (even
// index) and released (odd index) pictures in the order play, stop, rewind,
// fast-forward.
struct Skin {
    std::array<PiecePicture, SkinPieceCount> pieces;
    std::array<QImage, 8> buttonPictures;

    const PiecePicture& operator[](SkinPiece piece) const { return pieces[static_cast<std::size_t>(piece)]; }
    PiecePicture& operator[](SkinPiece piece) { return pieces[static_cast<std::size_t>(piece)]; }
    bool operator==(const Skin&) const = default;
};

// Composes the skin in folder (ending in "/") with the PNG component png on
// two work surfaces whose background is face. The whole pictures are drawn
// over what the work surface holds, so translucent pixels of the sidebar
// picture show the control bar picture drawn before it. Without the
// component or a picture, the pieces concerned show nothing and keep their
// sizes; nothing fails.
Skin LoadSkin(pnglib::IPngImage* png, const QString& folder, QColor face);

} // namespace vantor::skin
