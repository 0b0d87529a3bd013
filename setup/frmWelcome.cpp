#include "setup/frmWelcome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

frmWelcome::frmWelcome()
{
    setWindowTitle(QStringLiteral("Установка QuilmFramework"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);

    auto* description = new QLabel(
        QStringLiteral("QuilmFramework - это небольшой набор компонентов, необходимых для запуска приложений серии [Quilm]"), this);
    description->setWordWrap(true);
    auto* cbExit = new QPushButton(QStringLiteral("Выход"), this);
    cbExit->setObjectName(QStringLiteral("cbExit"));
    connect(cbExit, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cbExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // 4680 x 5790 twips at 15 twips to the pixel.
    setFixedSize(312, 386);
}

} // namespace setup
