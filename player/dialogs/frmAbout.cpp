#include "player/dialogs/frmAbout.h"

#include "platform/VersionInfo.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "player/dialogs/Twips.h"
#include "player/dialogs/WrappingLabel.h"
#include "player/base/Services.h"
#include "player/base/WindowFont.h"
#include "pnglib/PngImage.h"

#include <QKeyEvent>
#include <QPointer>

namespace vantor {

namespace {

// Where the logo's top-left corner goes, in pixels of the form.
constexpr int32_t LogoX = 12;
constexpr int32_t LogoY = 24;

platform::Label* makeLabel(QWidget* parent, const char* name, const QRect& place)
{
    auto* label = new platform::Label(QString(), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

QFont boldFont()
{
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

} // namespace

AboutDialog::AboutDialog(platform::ComponentService& components, QString appDir, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_components(components)
    , m_appDir(std::move(appDir))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе..."));
    setFont(windowFont());
    setFixedSize(pixels(4095), pixels(3015));

    // The form keeps what is drawn on it, so the whole client area is one
    // persistent surface with the labels in front of it.
    m_surface = new platform::PictureBox(this);
    m_surface->setObjectName(QStringLiteral("picSurface"));
    m_surface->setGeometry(rect());

    m_lblName = makeLabel(this, "lblName", fromTwips(1440, 120, 2505, 240));
    QFont nameFont = boldFont();
    nameFont.setPointSizeF(9.75);
    m_lblName->setFont(nameFont);

    m_lblC = makeLabel(this, "lblC", fromTwips(1440, 480, 2535, 195));
    m_lblC->setAlignment(Qt::AlignRight | Qt::AlignTop);
    growDownwards(m_lblC);

    m_lblTm = makeLabel(this, "lblTm", fromTwips(120, 1320, 2895, 195));
    growDownwards(m_lblTm);

    m_lblVer = makeLabel(this, "lblVer", fromTwips(120, 2760, 2415, 195));
    m_lblVer->setEnabled(false);
    growDownwards(m_lblVer);

    m_lblComp = makeLabel(this, "lblComp", fromTwips(1080, 2760, 2895, 195));
    m_lblComp->setFont(boldFont());
    m_lblComp->setAlignment(Qt::AlignRight | Qt::AlignTop);
    growDownwards(m_lblComp);
}

void AboutDialog::Form_Load()
{
    if (!m_png)
        m_png = m_components.createObject(QLatin1String(pnglib::ProgId)).object;
    if (auto* png = m_png.as<pnglib::IPngImage>()) {
        // A file that is missing or not a PNG leaves the object without a
        // picture, and drawing it then draws nothing.
        png->PngLoad((m_appDir + QStringLiteral("media/logo.png")).toUtf8().constData());
        platform::DeviceContext dc = m_surface->deviceContext();
        int32_t x = LogoX;
        int32_t y = LogoY;
        png->PngDraw(dc, x, y);
        m_surface->update();
    }

    const platform::VersionInfo& version = platform::programVersion();
    m_lblName->setCaption(version.productName);
    m_lblC->setCaption(version.legalCopyright);
    m_lblTm->setCaption(version.legalTrademarks);
    m_lblComp->setCaption(version.companyName);
    m_lblVer->setCaption(VersionString());
}

void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    // The box has no cancel button, so Escape does not close it; the close
    // box and the window's close command do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowAbout(platform::ComponentService& components, const QString& appDir, QWidget* owner)
{
    // If the owner goes away while the box runs, it takes the box with it
    // and the guard turns null.
    QPointer<AboutDialog> dialog = new AboutDialog(components, appDir, owner);
    dialog->Form_Load();
    dialog->exec();
    delete dialog.data();
}

} // namespace vantor
