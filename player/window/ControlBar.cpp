// The control bar's controls, what the transport buttons and the position bar
// do with the mouse, and the bar's share of a skin and of a layout.
#include "player/window/ControlBar.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "player/skin/PlayerLayout.h"
#include "player/skin/Skin.h"
#include "player/skin/SkinTables.h"
#include "player/window/PositionBar.h"
#include "player/window/Transport.h"

#include <QLoggingCategory>

namespace vantor {

namespace {

// Off unless asked for (QT_LOGGING_RULES="vantor.status.info=true").
Q_LOGGING_CATEGORY(statusLog, "vantor.status", QtWarningMsg)

platform::Image* makeImage(QWidget* parent, const char* name, const char* toolTip = nullptr)
{
    // The image is parented to the panel, which owns it and deletes it.
    auto* image = new platform::Image(parent);
    image->setObjectName(QString::fromLatin1(name));
    if (toolTip)
        image->setToolTip(QString::fromUtf8(toolTip));
    return image;
}

} // namespace

ControlBar::ControlBar(QWidget& client, FlashControl& swf, QAction& mnuFFwd, QAction& mnuRwd)
{
    // The controls must exist first, because the transport and the position bar below take
    // references to the time label, the bar image and the timer.
    createControls(client);
    // Inside the class, the name resolves to the member ControlBar::SetStatus, so the status is
    // logged and written to this bar's own label.
    const auto status = [this](const QString& text) { SetStatus(text); };
    m_transport = std::make_unique<Transport>(swf, mnuFFwd, mnuRwd, status);
    m_positionBar = std::make_unique<PositionBar>(swf, *lblTime, *imgBar, *tmrUpdate, *m_transport, status);
    // The handlers call transport() and positionBar(), so they are connected only after both
    // objects exist.
    connectTransportButtons();
    connectPositionBar();
    // The status keeps its place at the bar's right end whatever its length.
    connect(lblStatus, &platform::Label::captionChanged, this, [this] { alignStatus(); });
}

ControlBar::~ControlBar() = default;

void ControlBar::createControls(QWidget& client)
{
    picControls = new platform::PictureBox(&client);
    picControls->setObjectName(QStringLiteral("picControls"));
    // Created bottom to top: the background pieces lie under the bar, the
    // buttons and the time label over them.
    imgLeft = makeImage(picControls, "imgLeft");
    imgMid = makeImage(picControls, "imgMid");
    imgMid->setStretch(true);
    imgRite = makeImage(picControls, "imgRite");
    imgBar = makeImage(picControls, "imgBar");
    imgBar->setStretch(true);

    lblTime = new platform::Label(QStringLiteral("0:00/0:00"), picControls);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setToolTip(QStringLiteral("Полоса поиска"));
    QFont bold = lblTime->font();
    bold.setBold(true);
    lblTime->setFont(bold);
    lblTime->setAlignment(Qt::AlignCenter);
    // Moves without a button held refresh the display too.
    lblTime->setMouseTracking(true);
    // Only the height follows the font's size hint. The width is set later by applyLayout.
    lblTime->resize(lblTime->width(), lblTime->sizeHint().height());

    lblStatus = new platform::Label(QStringLiteral("Нет медиа"), picControls);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Auto-size makes the width follow the text, which is why alignStatus runs again on every
    // caption change.
    lblStatus->setAutoSize(true);

    imgRwd = makeImage(picControls, "imgRwd", "<< Перемотка назад");
    imgStop = makeImage(picControls, "imgStop", "Остановить");
    imgPlay = makeImage(picControls, "imgPlay", "Воспроизвести/Приостановить");
    imgFFwd = makeImage(picControls, "imgFFwd", "Перемотка вперед >>");

    tmrUpdate = new platform::Timer(300, this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setEnabled(true);

    // There are eight slots, a pressed and a released picture for each of the four buttons, so
    // indexes 0 to 7 are valid before any skin is shown.
    ButtonPics.resize(8);
}

void ControlBar::SetStatus(const QString& text)
{
    qCInfo(statusLog).noquote() << text;
    lblStatus->setCaption(text);
}

QString ControlBar::status() const
{
    return lblStatus->caption();
}

bool ControlBar::updating() const
{
    return tmrUpdate->enabled();
}

void ControlBar::setUpdating(bool on)
{
    tmrUpdate->setEnabled(on);
}

void ControlBar::connectTransportButtons()
{
    // Each button shows ButtonPics[pressed] while held and ButtonPics[pressed + 1]
    // otherwise; play and stop act on a click, the fast buttons while held.
    struct Button {
        platform::Image* image;
        int pressed;
        void (Transport::*onPress)();
        void (Transport::*onClick)();
    };
    // Example: stop shows ButtonPics[2] while held and ButtonPics[3] once released.
    const Button buttons[] = {
        { imgPlay, 0, nullptr, &Transport::Play },
        { imgStop, 2, nullptr, &Transport::Stp },
        { imgRwd, 4, &Transport::Rwd, nullptr },
        { imgFFwd, 6, &Transport::FFwd, nullptr },
    };
    for (const Button& b : buttons) {
        // b is captured by value because the buttons array is local and is gone by the time any
        // handler runs.
        auto press = [this, b] {
            b.image->setPicture(ButtonPics[b.pressed]);
            if (b.onPress)
                (transport().*b.onPress)();
        };
        platform::MouseEvents* events = b.image->events();
        connect(events, &platform::MouseEvents::mouseDown, this, press);
        // A quick second press may arrive as a double-click, so it also shows the pressed picture
        // and starts the fast mode again.
        connect(events, &platform::MouseEvents::dblClick, this, press);
        // Releasing a fast button ends its mode through Resum. Play and stop only change their
        // picture.
        connect(events, &platform::MouseEvents::mouseUp, this, [this, b] {
            b.image->setPicture(ButtonPics[b.pressed + 1]);
            if (b.onPress)
                transport().Resum();
        });
        // Only play and stop have click handlers, so they act once per full click and not on the
        // press.
        if (b.onClick)
            connect(events, &platform::MouseEvents::click, this, [this, b] { (transport().*b.onClick)(); });
    }
}

void ControlBar::connectPositionBar()
{
    platform::MouseEvents* events = lblTime->events();
    // Only the x coordinate reaches the position bar. The vertical position is ignored.
    connect(events, &platform::MouseEvents::mouseDown, this,
        [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int) { positionBar().lblTime_MouseDown(button, x); });
    connect(events, &platform::MouseEvents::mouseMove, this,
        [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int) { positionBar().lblTime_MouseMove(buttons, x); });
    connect(events, &platform::MouseEvents::mouseUp, this, [this] { positionBar().lblTime_MouseUp(); });
    connect(events, &platform::MouseEvents::dblClick, this, [this] { positionBar().lblTime_DblClick(); });
    // Each timer tick refreshes the position bar, so stopping the timer (setUpdating(false))
    // freezes the time display.
    connect(tmrUpdate, &platform::Timer::tick, this, [this] { positionBar().tick(); });
}

platform::Image* ControlBar::piece(skin::SkinPiece piece) const
{
    switch (piece) {
    case skin::SkinPiece::Left:
        return imgLeft;
    case skin::SkinPiece::Middle:
        return imgMid;
    case skin::SkinPiece::Right:
        return imgRite;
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
    default:
        return nullptr;
    }
}

void ControlBar::showSkin(const skin::Skin& skin)
{
    // The loop casts each index to SkinPiece, so the enum's order must match the order of
    // skin.pieces.
    for (std::size_t index = 0; index < skin::SkinPieceCount; ++index) {
        if (platform::Image* image = piece(static_cast<skin::SkinPiece>(index)))
            ShowPiecePicture(*image, skin.pieces[index]);
    }
    // The skin's pictures replace the eight placeholders in full.
    ButtonPics.assign(skin.buttonPictures.begin(), skin.buttonPictures.end());
}

void ControlBar::showEmptySkin()
{
    // The pieces take the rectangles they are cut to and the buttons a size of
    // their own, so that an empty bar still lays out and its buttons can be
    // pressed.
    for (const skin::PieceCut& cut : skin::ControlBarCuts)
        piece(cut.piece)->resize(cut.width, cut.height);
    for (const skin::ButtonSkin& button : skin::Buttons)
        piece(button.button)->resize(button.emptyWidth, button.emptyHeight);
}

void ControlBar::placePieces()
{
    // The panel's height follows the left piece's picture.
    picControls->resize(picControls->width(), imgLeft->height());
    // The buttons sit where their pictures were laid over the pieces; the
    // fast-forward button's left follows the right piece in the layout.
    for (const skin::ButtonSkin& button : skin::Buttons) {
        platform::Image* image = piece(button.button);
        // A button lying over the right piece keeps the x that applyLayout gave it. Every other
        // button takes the table's x.
        image->move(button.beneath == skin::SkinPiece::Right ? image->x() : button.x, button.y);
    }
    // The bar image starts with zero width while keeping its height.
    imgBar->resize(0, imgBar->height());
    imgMid->move(imgLeft->width(), imgMid->y());
    // The status sits 16 pixels above the panel's bottom edge.
    lblStatus->move(lblStatus->x(), picControls->height() - 16);
    // The time label starts 2 pixels left of the middle piece, and the bar image below takes the
    // label's left edge.
    lblTime->move(imgMid->x() - 2, 12);
    imgBar->move(lblTime->x(), 13);
}

BarExtent ControlBar::extent() const
{
    // This gives the panel height and the widths of the fixed left and right ends. The middle
    // stretches between them.
    return { picControls->height(), imgLeft->width(), imgRite->width() };
}

void ControlBar::readLayout(PlayerLayout& shown) const
{
    shown.controls = picControls->geometry();
    shown.middleWidth = imgMid->width();
    shown.rightLeft = imgRite->x();
    shown.fastForwardLeft = imgFFwd->x();
    shown.timeWidth = lblTime->width();
}

// The status is aligned only for a shown bar, whose panel width is real.
void ControlBar::applyLayout(const PlayerLayout& layout, bool shown)
{
    picControls->setGeometry(layout.controls);
    imgMid->resize(layout.middleWidth, imgMid->height());
    imgRite->move(layout.rightLeft, imgRite->y());
    imgFFwd->move(layout.fastForwardLeft, imgFFwd->y());
    lblTime->resize(layout.timeWidth, lblTime->height());
    if (shown)
        alignStatus();
}

void ControlBar::alignStatus()
{
    // Example: a panel 400 wide and a status 100 wide put the status at x = 292.
    lblStatus->move(picControls->width() - lblStatus->width() - 8, lblStatus->y());
}

} // namespace vantor
