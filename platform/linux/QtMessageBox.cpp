/*
 * Shows a modal plain-text warning box with one OK button and always reports IDOK.
 */
#include "platform/linux/LinuxServices.h"

#include <QMessageBox>

namespace platform {

int QtMessageBox::showExclamation(QWidget* owner, const QString& text, const QString& title)
{
    QString lines = text;
    // CR LF is replaced first so that each pair becomes one line break, not two; any lone CR then
    // also breaks the line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(QMessageBox::Warning, title, lines, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

} // namespace platform
