// The controls of the player window's control bar and sidebar, and what the
// transport buttons and the position bar do with the mouse.
#include "player/window/frmPlayer.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

namespace vantor {

namespace {

platform::Image* makeImage(QWidget* parent, const char* name, const char* toolTip = nullptr)
{
    auto* image = new platform::Image(parent);
    image->setObjectName(QString::fromLatin1(name));
    if (toolTip)
        image->setToolTip(QString::fromUtf8(toolTip));
    return image;
}

platform::PictureBox* makePictureBox(QWidget* parent, const char* name)
{
    auto* box = new platform::PictureBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

void PlayerWindow::createControlBar()
{
    picControls = makePictureBox(centralWidget(), "picControls");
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
    QFont bold = font();
    bold.setBold(true);
    lblTime->setFont(bold);
    lblTime->setAlignment(Qt::AlignCenter);
    // Moves without a button held refresh the display too.
    lblTime->setMouseTracking(true);
    lblTime->resize(lblTime->width(), lblTime->sizeHint().height());

    lblStatus = new platform::Label(QStringLiteral("Нет медиа"), picControls);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAutoSize(true);

    imgRwd = makeImage(picControls, "imgRwd", "<< Перемотка назад");
    imgStop = makeImage(picControls, "imgStop", "Остановить");
    imgPlay = makeImage(picControls, "imgPlay", "Воспроизвести/Приостановить");
    imgFFwd = makeImage(picControls, "imgFFwd", "Перемотка вперед >>");

    tmrUpdate = new platform::Timer(300, this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setEnabled(true);
}

void PlayerWindow::createSidebar()
{
    picSidebar = makePictureBox(centralWidget(), "picSidebar");
    picSidebar->hide();
    imgBotm = makeImage(picSidebar, "imgBotm");
    imgBase = makeImage(picSidebar, "imgBase");
    imgBase->setStretch(true);
    imgTop = makeImage(picSidebar, "imgTop");

    ButtonPics.resize(8);
}

void PlayerWindow::connectTransportButtons()
{
    // Each button shows ButtonPics[pressed] while held and ButtonPics[pressed + 1]
    // otherwise; play and stop act on a click, the fast buttons while held.
    struct Button {
        platform::Image* image;
        int pressed;
        void (Transport::*onPress)();
        void (Transport::*onClick)();
    };
    const Button buttons[] = {
        { imgPlay, 0, nullptr, &Transport::Play },
        { imgStop, 2, nullptr, &Transport::Stp },
        { imgRwd, 4, &Transport::Rwd, nullptr },
        { imgFFwd, 6, &Transport::FFwd, nullptr },
    };
    for (const Button& b : buttons) {
        auto press = [this, b] {
            b.image->setPicture(ButtonPics[b.pressed]);
            if (b.onPress)
                (transport().*b.onPress)();
        };
        platform::MouseEvents* events = b.image->events();
        connect(events, &platform::MouseEvents::mouseDown, this, press);
        connect(events, &platform::MouseEvents::dblClick, this, press);
        connect(events, &platform::MouseEvents::mouseUp, this, [this, b] {
            b.image->setPicture(ButtonPics[b.pressed + 1]);
            if (b.onPress)
                transport().Resum();
        });
        if (b.onClick)
            connect(events, &platform::MouseEvents::click, this, [this, b] { (transport().*b.onClick)(); });
    }
}

void PlayerWindow::connectPositionBar()
{
    platform::MouseEvents* events = lblTime->events();
    connect(events, &platform::MouseEvents::mouseDown, this,
        [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int x, int) { positionBar().lblTime_MouseDown(button, x); });
    connect(events, &platform::MouseEvents::mouseMove, this,
        [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int) { positionBar().lblTime_MouseMove(buttons, x); });
    connect(events, &platform::MouseEvents::mouseUp, this, [this] { positionBar().lblTime_MouseUp(); });
    connect(events, &platform::MouseEvents::dblClick, this, [this] { positionBar().lblTime_DblClick(); });
    connect(tmrUpdate, &platform::Timer::tick, this, [this] { positionBar().tick(); });
}

} // namespace vantor
