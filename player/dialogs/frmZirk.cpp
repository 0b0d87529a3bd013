#include "player/dialogs/frmZirk.h"

#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "player/dialogs/GradientStrips.h"
#include "player/dialogs/RectangleShape.h"
#include "player/dialogs/Twips.h"
#include "player/dialogs/WrappingLabel.h"
#include "platform/WindowDrag.h"
#include "player/base/WindowFont.h"
#include "pnglib/PngImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace vantor {

namespace {

constexpr int FormWidth = pixels(4095);
// The client height the form was designed with; loading shrinks it to
// LoadedHeight.
constexpr int DesignHeight = pixels(4590);
constexpr int LoadedHeight = pixels(1425);
constexpr int ButtonRowTop = pixels(1200);
constexpr int BelowButtonRow = LoadedHeight - ButtonRowTop;
// The least room between a long message and the buttons below it.
constexpr int TextToButtons = 8;
// The button strip reaches past the first button's left edge by this much;
// buttons too wide for their design places keep as much room to the strip's
// right end and between each other.
constexpr int StripPadding = 8;
constexpr int StripRight = pixels(2160 + 1920);

struct ButtonPlace {
    int left;
    const char* toolTip;
};
constexpr ButtonPlace ButtonPlaces[] = { { 2280, "Enter" }, { 2880, "Escape" }, { 3480, "Space" } };

QFont boldFont()
{
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

void setForeColour(QWidget* control, QRgb colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    control->setPalette(palette);
}

QRgb foreColour(const QWidget* control)
{
    return control->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu;
}

platform::Label* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* label = new platform::Label(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setMouseTracking(true);
    return label;
}

platform::Image* makeImage(QWidget* parent, const char* name, const QImage& picture, const QRect& place)
{
    auto* image = new platform::Image(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(place);
    image->setPicture(picture);
    image->setStretch(true);
    image->setMouseTracking(true);
    return image;
}

} // namespace

ZirkMessageBox::ZirkMessageBox(const platform::Services& services, int32_t& result, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_services(services)
    , m_result(result)
{
    setObjectName(QStringLiteral("frmZirk"));
    setWindowTitle(QStringLiteral("- not set -"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(windowFont());
    setFixedSize(FormWidth, DesignHeight);
    setMouseTracking(true);

    // Created from the back to the front, as each control is drawn over
    // those made before it.
    m_imgCaption = makeImage(this, "imgCaption", captionStrip(), fromTwips(0, 0, 4095, 240));

    m_lblInfo = makeLabel(this, QStringLiteral("lblInfo"), QStringLiteral("- text -"), fromTwips(960, 360, 3015, 195));
    growDownwards(m_lblInfo);
    connect(m_lblInfo, &platform::Label::captionChanged, this, &ZirkMessageBox::fitToText);

    m_lblTitle = makeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("- caption -"), fromTwips(60, 0, 3960, 195));
    m_lblTitle->setFont(boldFont());
    m_lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setForeColour(m_lblTitle, 0x000000);

    m_imgButBG = makeImage(this, "imgButBG", buttonStrip(), fromTwips(2160, 1200, 1920, 240));

    for (int index = 1; index <= 3; ++index) {
        const ButtonPlace& place = ButtonPlaces[index - 1];
        platform::Label* button = makeLabel(this, QStringLiteral("lblBut(%1)").arg(index),
            QStringLiteral("- %1 -").arg(index), fromTwips(place.left, 1200, 345, 195));
        button->setFont(boldFont());
        button->setAutoSize(true);
        button->setToolTip(QLatin1String(place.toolTip));
        setForeColour(button, RestColour);
        platform::MouseEvents* events = button->events();
        connect(events, &platform::MouseEvents::mouseMove, this, [this, index] { Hover(static_cast<int16_t>(index)); });
        connect(events, &platform::MouseEvents::mouseDown, this, [this, index] { lblBut_MouseDown(index); });
        connect(events, &platform::MouseEvents::mouseUp, this,
            [this, index](Qt::MouseButtons released) { lblBut_MouseUp(index, released); });
        connect(events, &platform::MouseEvents::click, this, [this, index] { lblBut_Click(index); });
        connect(button, &platform::Label::captionChanged, this, &ZirkMessageBox::fitButtons);
        m_lblBut[static_cast<size_t>(index - 1)] = button;
    }

    // The two outlines give the one-pixel relief edge: the highlight shows
    // along the top and the left, the shadow (one pixel up and left of it)
    // along the right. Their other sides lie outside the form.
    m_shpHilite = new RectangleShape(QPalette::Light, this);
    m_shpHilite->setObjectName(QStringLiteral("shpHilite"));
    m_shpHilite->setGeometry(fromTwips(0, 0, 4110, 4590));
    m_shpShadow = new RectangleShape(QPalette::Dark, this);
    m_shpShadow->setObjectName(QStringLiteral("shpShadow"));
    m_shpShadow->setGeometry(fromTwips(-15, -15, 4110, 4590));

    for (platform::Image* surface : { m_imgCaption, m_imgButBG }) {
        connect(surface->events(), &platform::MouseEvents::mouseMove, this,
            [this](Qt::MouseButtons buttons) { surface_MouseMove(buttons); });
    }
    for (platform::Label* surface : { m_lblTitle, m_lblInfo }) {
        connect(surface->events(), &platform::MouseEvents::mouseMove, this,
            [this](Qt::MouseButtons buttons) { surface_MouseMove(buttons); });
    }
}

void ZirkMessageBox::Form_Load()
{
    // Each window that may show PNG pictures owns one PNG object for its
    // life. The form draws nothing with it itself; it is there for callers,
    // and a missing component leaves it empty without stopping the box.
    if (!m_png)
        m_png = m_services.components.createObject(QLatin1String(pnglib::ProgId)).object;
    fitToText();
}

platform::Label* ZirkMessageBox::lblBut(int index) const
{
    if (index < 1 || index > 3)
        return nullptr;
    return m_lblBut[static_cast<size_t>(index - 1)];
}

pnglib::IPngImage* ZirkMessageBox::PNG() const
{
    return m_png.as<pnglib::IPngImage>();
}

void ZirkMessageBox::Hover(int16_t id)
{
    for (int index = 1; index <= 3; ++index) {
        platform::Label* button = lblBut(index);
        if (index == id)
            setForeColour(button, HoverColour);
        else if (foreColour(button) != RestColour)
            setForeColour(button, RestColour);
    }
}

void ZirkMessageBox::lblBut_MouseDown(int index)
{
    setForeColour(lblBut(index), PressedColour);
}

void ZirkMessageBox::lblBut_MouseUp(int index, Qt::MouseButtons button)
{
    setForeColour(lblBut(index), RestColour);
    m_released[static_cast<size_t>(index - 1)] = button;
}

void ZirkMessageBox::lblBut_Click(int index)
{
    // The label reports right-button clicks too; only the left button answers.
    if (m_released[static_cast<size_t>(index - 1)] == Qt::LeftButton)
        answer(index);
}

void ZirkMessageBox::surface_MouseMove(Qt::MouseButtons buttons)
{
    Hover(0);
    if (buttons == Qt::LeftButton)
        platform::DragWindow(m_services.windowMove, this);
}

void ZirkMessageBox::answer(int32_t button)
{
    m_result = button;
    done(button);
}

void ZirkMessageBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        answer(1);
        break;
    case Qt::Key_Escape:
        answer(2);
        break;
    case Qt::Key_Space:
        answer(3);
        break;
    default:
        event->ignore();
        break;
    }
}

void ZirkMessageBox::mousePressEvent(QMouseEvent* event)
{
    // Taking the press keeps the moves that follow coming to the form, so
    // that a drag on its bare surface can move it.
    event->accept();
}

void ZirkMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    surface_MouseMove(event->buttons());
}

void ZirkMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void ZirkMessageBox::fitButtons()
{
    int rightLimit = StripRight - StripPadding;
    for (int index = 3; index >= 1; --index) {
        platform::Label* button = lblBut(index);
        const int left = std::min(pixels(ButtonPlaces[index - 1].left), rightLimit - button->width());
        button->move(left, button->y());
        rightLimit = left - StripPadding;
    }
    const int stripLeft = std::clamp(lblBut(1)->x() - StripPadding, 0, pixels(2160));
    m_imgButBG->setGeometry(stripLeft, m_imgButBG->y(), StripRight - stripLeft, m_imgButBG->height());
}

void ZirkMessageBox::fitToText()
{
    int rowTop = std::max(ButtonRowTop, m_lblInfo->geometry().bottom() + 1 + TextToButtons);
    // A message too long for the screen is cut off rather than pushing the
    // buttons out of sight.
    if (const QScreen* screen = this->screen())
        rowTop = std::min(rowTop, std::max(ButtonRowTop, screen->availableGeometry().height() - BelowButtonRow));

    m_imgButBG->move(m_imgButBG->x(), rowTop);
    for (platform::Label* button : m_lblBut)
        button->move(button->x(), rowTop);
    setFixedHeight(rowTop + BelowButtonRow);

    // The outlines' bottom sides stay below the form, as they do at the
    // design size.
    for (RectangleShape* shape : { m_shpHilite, m_shpShadow })
        shape->resize(shape->width(), std::max(DesignHeight, height() + 2));
}

int32_t ShowZirkMessage(const platform::Services& services, int32_t& result, QWidget* owner, const QString& title, const QString& text, const QString& button1,
    const QString& button2, const QString& button3)
{
    // A box closed without an answer must not hand back the answer to the
    // box before it.
    result = 0;

    // If the owner goes away while the box runs, it takes the box with it
    // and the guard turns null.
    QPointer<ZirkMessageBox> box = new ZirkMessageBox(services, result, owner);
    box->Form_Load();
    box->lblTitle()->setCaption(title);
    box->lblInfo()->setCaption(text);
    box->lblBut(1)->setCaption(button1);
    box->lblBut(2)->setCaption(button2);
    box->lblBut(3)->setCaption(button3);
    box->exec();
    delete box.data();
    return result;
}

} // namespace vantor
