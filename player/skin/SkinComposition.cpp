// The skin view's side of a skin: its PNG component, and showing a composed
// skin on the sidebar's pieces and, through the bar, on the control bar's.
#include "player/skin/SkinView.h"

#include "platform/forms/Image.h"
#include "player/skin/Skin.h"
#include "player/skin/SkinnedBar.h"
#include "pnglib/PngImage.h"

#include <QPalette>
#include <QWidget>

namespace vantor {

pnglib::IPngImage* SkinView::PngImage()
{
    // One attempt per window: without the component every skin picture is
    // empty, and the window stays usable.
    if (!m_pngImageTried) {
        m_pngImageTried = true;
        m_pngImage = m_components.createObject(QLatin1String(pnglib::ProgId)).object;
    }
    return m_pngImage.as<pnglib::IPngImage>();
}

void ShowPiecePicture(platform::Image& image, const skin::PiecePicture& shown)
{
    image.setPicture(shown.picture);
    if (shown.size)
        image.resize(*shown.size);
}

void SkinView::applySkin(const skin::Skin& skin)
{
    m_bar.showSkin(skin);
    for (std::size_t index = 0; index < skin::SkinPieceCount; ++index) {
        if (platform::Image* image = sidebarPiece(static_cast<skin::SkinPiece>(index)))
            ShowPiecePicture(*image, skin.pieces[index]);
    }
    placeSkinPieces();
}

void SkinView::CreateSkin()
{
    applySkin(skin::LoadSkin(PngImage(), m_skinPath, m_client.window()->palette().color(QPalette::Button)));
}

} // namespace vantor
