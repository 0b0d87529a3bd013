// The sidebar's controls, the fixed places of the sidebar's pieces and the
// smallest client area at which the skin's pieces fit.
#include "player/skin/SkinView.h"

#include "platform/forms/Image.h"
#include "platform/forms/PictureBox.h"
#include "player/skin/SkinTables.h"
#include "player/skin/SkinnedBar.h"

#include <QAction>

#include <algorithm>
#include <iterator>

namespace vantor {

namespace {

platform::Image* makeImage(QWidget* parent, const char* name)
{
    auto* image = new platform::Image(parent);
    image->setObjectName(QString::fromLatin1(name));
    return image;
}

} // namespace

SkinView::SkinView(QWidget& client, QWidget& movie, SkinnedBar& bar, QAction& firstEntry, const QAction& mnuDisplay,
    const QAction& mnuSideBar, const QString& appDir, platform::ComponentService& components)
    : m_client(client)
    , m_movie(movie)
    , m_bar(bar)
    , m_mnuDisplay(mnuDisplay)
    , m_mnuSideBar(mnuSideBar)
    , m_appDir(appDir)
    , m_components(components)
    , m_entries { &firstEntry }
{
    picSidebar = new platform::PictureBox(&client);
    picSidebar->setObjectName(QStringLiteral("picSidebar"));
    picSidebar->hide();
    imgBotm = makeImage(picSidebar, "imgBotm");
    imgBase = makeImage(picSidebar, "imgBase");
    imgBase->setStretch(true);
    imgTop = makeImage(picSidebar, "imgTop");

    connect(&firstEntry, &QAction::triggered, this, [this] { mnuSkinList_Click(0); });
    giveEmptySkinSizes();
    placeSkinPieces();
}

SkinView::~SkinView() = default;

platform::Image* SkinView::sidebarPiece(skin::SkinPiece piece) const
{
    switch (piece) {
    case skin::SkinPiece::Top:
        return imgTop;
    case skin::SkinPiece::Base:
        return imgBase;
    case skin::SkinPiece::Bottom:
        return imgBotm;
    default:
        return nullptr;
    }
}

void SkinView::giveEmptySkinSizes()
{
    // Until a skin's pictures give them their sizes, the pieces take the
    // rectangles they are cut to, so that an empty skin still lays out.
    m_bar.showEmptySkin();
    for (const skin::PieceCut& cut : skin::SidebarCuts)
        sidebarPiece(cut.piece)->resize(cut.width, cut.height);
}

void SkinView::placeSkinPieces()
{
    m_bar.placePieces();
    picSidebar->resize(imgTop->width(), picSidebar->height());
    imgBase->move(imgBase->x(), imgTop->height());
    applyMinimumClientSize();
}

int SkinView::sidebarWidth() const
{
    return picSidebar->width();
}

ClientSize SkinView::minimumClientSize() const
{
    // The middle piece is stretched by the layout; its width in the picture
    // is the one the design gives it.
    const auto middle = std::find_if(std::begin(skin::ControlBarCuts), std::end(skin::ControlBarCuts),
        [](const skin::PieceCut& cut) { return cut.piece == skin::SkinPiece::Middle; });
    const BarExtent bar = m_bar.extent();
    const SkinExtent extent { bar.leftWidth, middle->width, bar.rightWidth, bar.height, picSidebar->width(),
        imgTop->height() + imgBotm->height() };
    return MinimumClientSize(extent, m_mnuDisplay.isChecked(), m_mnuSideBar.isChecked());
}

void SkinView::applyMinimumClientSize()
{
    const ClientSize minimum = minimumClientSize();
    m_client.setMinimumSize(static_cast<int>(minimum.width), static_cast<int>(minimum.height));
}

} // namespace vantor
