/*
 * A plain-text, top-left aligned label whose caption setter refits its size when auto-size is on
 * and always emits captionChanged; enabling auto-size fits it at once.
 */
#include "platform/forms/Label.h"

namespace platform {

Label::Label(const QString& caption, QWidget* parent)
    : MouseForwarding<QLabel>(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    if (m_autoSize)
        adjustSize();
    emit captionChanged(caption);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}


} // namespace platform
