#include "swf/control/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace swf {

QString SystemClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void SystemClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace swf
