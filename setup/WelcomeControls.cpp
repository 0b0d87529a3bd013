#include "setup/WelcomeControls.h"

#include "setup/Banner.h"

namespace setup {

namespace {

QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

template <typename Control>
Control* place(Control* control, const char* name, const QRect& geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

platform::Label* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return place(new platform::Label(caption, parent), name, geometry);
}

platform::Label* makeBoldLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    platform::Label* label = makeLabel(parent, name, caption, geometry);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A status label sizes itself to its text from where it stands.
platform::Label* makeStatus(QWidget* parent, const char* name, const QRect& geometry)
{
    platform::Label* label = makeLabel(parent, name, QStringLiteral("Поиск..."), geometry);
    label->setAutoSize(true);
    return label;
}

// A frame is opaque, so that the log's frame hides what lies beneath it.
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    QGroupBox* frame = place(new QGroupBox(caption, parent), name, geometry);
    frame->setAutoFillBackground(true);
    return frame;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    QPushButton* button = place(new QPushButton(caption, parent), name, geometry);
    // Enter means the default button wherever the focus is; the focused
    // button takes the space bar.
    button->setAutoDefault(false);
    return button;
}

// The tip box: a single-line border, its text right-aligned and wrapped
// inside it, in the system's tool-tip colours.
platform::Label* makeTip(QWidget* parent)
{
    platform::Label* tip = makeLabel(parent, "lblTip", QStringLiteral("Подождите, идет поиск установленных компонентов..."),
                                     fromTwips(360, 4200, 3975, 855));
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setLineWidth(1);
    tip->setAlignment(Qt::AlignRight | Qt::AlignTop);
    tip->setWordWrap(true);
    QPalette palette = tip->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    tip->setPalette(palette);
    tip->setAutoFillBackground(true);
    return tip;
}

// One side of the etched groove above the buttons: a one-pixel line across
// the window in a system colour.
void makeLine(QWidget* parent, const char* name, int topTwips, QPalette::ColorRole colour)
{
    auto* line = place(new QWidget(parent), name, QRect(0, topTwips / TwipsPerPixel, FormWidth, 1));
    line->setAutoFillBackground(true);
    line->setBackgroundRole(colour);
}

QPlainTextEdit* makeLogBox(QWidget* parent)
{
    auto* box = place(new QPlainTextEdit(parent), "txtLog", fromTwips(120, 600, 4215, 3495));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

QFont welcomeFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

WelcomeControls createWelcomeControls(QWidget* form)
{
    WelcomeControls c{};
    c.Picture1 = place(new platform::PictureBox(form), "Picture1", fromTwips(0, 0, 4695, 720));
    c.Picture1->setPicture(drawBanner());

    c.Label1 = makeLabel(form, "Label1",
                         QStringLiteral("QuilmFramework - это небольшой набор компонентов, необходимых для запуска "
                                        "приложений серии [Quilm]"),
                         fromTwips(120, 840, 4455, 390));
    c.Label1->setWordWrap(true);

    c.Frame1 = makeFrame(form, "Frame1", QStringLiteral("Компоненты QuilmFramework"), fromTwips(120, 1560, 4455, 1455));
    c.Label2 = makeBoldLabel(c.Frame1, "Label2", QStringLiteral("Portable Network Graphics Library"),
                             fromTwips(240, 360, 2895, 195));
    c.lblPNG = makeStatus(c.Frame1, "lblPNG", fromTwips(480, 600, 630, 195));
    c.Label3 = makeBoldLabel(c.Frame1, "Label3", QStringLiteral("Zlib Compression/Decompression Library"),
                             fromTwips(240, 840, 3480, 195));
    c.lblZlib = makeStatus(c.Frame1, "lblZlib", fromTwips(480, 1080, 630, 195));

    c.Frame2 = makeFrame(form, "Frame2", QStringLiteral("Системные компоненты"), fromTwips(120, 3120, 4455, 975));
    c.Label6 = makeBoldLabel(c.Frame2, "Label6", QStringLiteral("Microsoft eXtensible Markup Language Parser"),
                             fromTwips(240, 360, 3885, 195));
    c.lblXML = makeStatus(c.Frame2, "lblXML", fromTwips(480, 600, 630, 195));

    c.lblTip = makeTip(form);

    // Created after the description, the component frames and the tip, so
    // that when shown it lies over them.
    c.frameLog = makeFrame(form, "frameLog", QStringLiteral("Отчет"), fromTwips(120, 840, 4455, 4215));
    c.Label8 = makeLabel(c.frameLog, "Label8", QStringLiteral("Список действий, выполненных за текущий сеанс"),
                         fromTwips(120, 240, 3855, 195));
    c.txtLog = makeLogBox(c.frameLog);
    c.frameLog->hide();

    // Button shadow above, 3-D highlight below.
    makeLine(form, "Line1", 5160, QPalette::Dark);
    makeLine(form, "Line2", 5175, QPalette::Light);

    c.cbLog = makeButton(form, "cbLog", QStringLiteral("Отчет"), fromTwips(120, 5280, 1095, 375));
    c.cbInstall = makeButton(form, "cbInstall", QStringLiteral("Установка"), fromTwips(2280, 5280, 1095, 375));
    c.cbInstall->setDefault(true);
    c.cbInstall->setEnabled(false);
    c.cbExit = makeButton(form, "cbExit", QStringLiteral("Выход"), fromTwips(3480, 5280, 1095, 375));
    return c;
}

} // namespace setup
