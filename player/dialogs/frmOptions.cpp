#include "player/dialogs/frmOptions.h"

#include "player/dialogs/EtchedGroove.h"
#include "player/dialogs/Twips.h"
#include "player/base/WindowFont.h"

#include <QPainter>
#include <QPointer>

namespace vantor {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

} // namespace

OptionsDialog::OptionsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Параметры"));
    setFont(windowFont());
    setFixedSize(pixels(4635), pixels(5385));

    // Made in tab order, so the focus chain starts out in it.
    m_cbOk = makeButton(this, "cbOk", QStringLiteral("Ok"), fromTwips(2280, 4800, 975, 375));
    m_cbCancel = makeButton(this, "cbCancel", QStringLiteral("Отмена"), fromTwips(3480, 4800, 975, 375));
    m_chkClearCache = makeCheckBox(
        this, "chkClearCache", QStringLiteral("Очищать кэш проигрывателя при выходе"), fromTwips(120, 1200, 4455, 255));
    m_chkLastDir = makeCheckBox(
        this, "chkLastDir", QStringLiteral("Запоминать последнюю открытую папку"), fromTwips(120, 1560, 4455, 255));
    setTabOrder(m_cbOk, m_cbCancel);
    setTabOrder(m_cbCancel, m_chkClearCache);
    setTabOrder(m_chkClearCache, m_chkLastDir);
    m_cbOk->setFocus();

    // The player has no download cache to clear, so that option is shown
    // but cannot be ticked.
    m_chkClearCache->setEnabled(false);

    // Enter clicks the default button, which has nothing to do; Escape
    // reaches reject() directly and closes the dialog as "Отмена" does.
    m_cbOk->setDefault(true);
    connect(m_cbCancel, &QPushButton::clicked, this, &OptionsDialog::cbCancel_Click);
}

void OptionsDialog::cbCancel_Click()
{
    reject();
}

void OptionsDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Grooves part the buttons from the options: along the form to above the
    // buttons, down from there, and around the default button.
    const QPoint corner(pixels(2760), pixels(4440));
    drawEtchedLine(painter, palette(), QPoint(0, corner.y()), corner);
    drawEtchedLine(painter, palette(), corner, QPoint(corner.x(), pixels(4680)));
    drawEtchedRoundedRect(painter, palette(), fromTwips(2160, 4680, 1215, 615));
}

void ShowOptions(QWidget* owner)
{
    // If the owner goes away while the dialog runs, it takes the dialog with
    // it and the guard turns null.
    QPointer<OptionsDialog> dialog = new OptionsDialog(owner);
    dialog->exec();
    delete dialog.data();
}

} // namespace vantor
