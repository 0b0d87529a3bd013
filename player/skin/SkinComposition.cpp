// The window's side of a skin: its PNG component, and showing a composed
// skin on the control bar's and sidebar's pieces.
#include "platform/forms/Image.h"
#include "player/skin/SkinTables.h"
#include "player/window/frmPlayer.h"
#include "pnglib/PngImage.h"

namespace vantor {

pnglib::IPngImage* PlayerWindow::PngImage()
{
    // One attempt per window: without the component every skin picture is
    // empty, and the window stays usable.
    if (!m_pngImageTried) {
        m_pngImageTried = true;
        m_pngImage = m_services.components.createObject(QLatin1String(pnglib::ProgId)).object;
    }
    return m_pngImage.as<pnglib::IPngImage>();
}

platform::Image* PlayerWindow::skinPiece(skin::SkinPiece piece) const
{
    switch (piece) {
    case skin::SkinPiece::Left:
        return imgLeft;
    case skin::SkinPiece::Middle:
        return imgMid;
    case skin::SkinPiece::Right:
        return imgRite;
    case skin::SkinPiece::Top:
        return imgTop;
    case skin::SkinPiece::Base:
        return imgBase;
    case skin::SkinPiece::Bottom:
        return imgBotm;
    case skin::SkinPiece::Bar:
        return imgBar;
    case skin::SkinPiece::Play:
        return imgPlay;
    case skin::SkinPiece::Stop:
        return imgStop;
    case skin::SkinPiece::Rewind:
        return imgRwd;
    case skin::SkinPiece::FastForward:
        return imgFFwd;
    }
    return nullptr;
}

void PlayerWindow::applySkin(const skin::Skin& skin)
{
    for (std::size_t index = 0; index < skin::SkinPieceCount; ++index) {
        const skin::PiecePicture& shown = skin.pieces[index];
        platform::Image* image = skinPiece(static_cast<skin::SkinPiece>(index));
        image->setPicture(shown.picture);
        if (shown.size)
            image->resize(*shown.size);
    }
    ButtonPics.assign(skin.buttonPictures.begin(), skin.buttonPictures.end());
    placeSkinPieces();
}

void PlayerWindow::CreateSkin()
{
    applySkin(skin::LoadSkin(PngImage(), SkinPath, palette().color(QPalette::Button)));
}

} // namespace vantor
