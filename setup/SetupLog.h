#pragma once

#include <QObject>
#include <QString>

namespace setup {

// The log of one run of the setup program: what the window's text box shows.
// Lines are separated by CR LF, and every line is begun with a line break,
// so the log's first line is empty.
class SetupLog : public QObject {
    Q_OBJECT
public:
    // Appends text; with newLine it begins a new line first, otherwise it
    // continues the current one.
    void Add2Log(const QString& text, bool newLine);
    // A failed step: "ОШИБКА" at the end of the current line, then the
    // description on a line of its own after "> ".
    void Add2LogError(const QString& description);

    const QString& text() const { return m_text; }

signals:
    void changed(const QString& text);

private:
    QString m_text;
};

} // namespace setup
