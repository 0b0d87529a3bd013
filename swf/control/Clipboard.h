#pragma once

#include <QString>

namespace swf {

// Where copied text goes and pasted text comes from: the system's
// clipboard in the player's window, a clipboard of its own elsewhere.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// Keeps the text itself: for vantor-render and tests, which must not touch
// the desktop's clipboard.
class MemoryClipboard final : public Clipboard {
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

// The desktop's clipboard, for the player's window.
class SystemClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

} // namespace swf
