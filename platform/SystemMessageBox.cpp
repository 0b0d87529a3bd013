#include "platform/SystemMessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {

int showMessageBox(QWidget* owner, const QString& text, const QString& title)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QMessageBox::Warning, title, lines, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

MessageBoxPresenter& presenter()
{
    static MessageBoxPresenter current = showMessageBox;
    return current;
}

} // namespace

int MessageBoxExclamation(QWidget* owner, const QString& text, const QString& title)
{
    return presenter()(owner, text, title);
}

ScopedMessageBoxPresenter::ScopedMessageBoxPresenter(MessageBoxPresenter replacement)
    : ScopedReplacement<MessageBoxPresenter>(presenter(), std::move(replacement))
{
}

} // namespace platform
