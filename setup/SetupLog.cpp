/*
 * Collects one run's log text and emits the whole text after every append, so a view can show it
 * as it grows.
 */
#include "setup/SetupLog.h"

namespace setup {

void SetupLog::Add2Log(const QString& text, bool newLine)
{
    if (newLine)
        m_text += QStringLiteral("\r\n");
    m_text += text;
    emit changed(m_text);
}

void SetupLog::Add2LogError(const QString& description)
{
    Add2Log(QStringLiteral("ОШИБКА"), false);
    Add2Log(QStringLiteral("> ") + description, true);
}

} // namespace setup
