#pragma once

#include "platform/forms/MouseForwarding.h"

#include <QLabel>

namespace platform {

// The form label: a caption that, with auto-size on, makes the label exactly
// as large as its text every time the caption changes (its left and top stay
// put), and mouse notifications through events().
class Label : public MouseForwarding<QLabel> {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

signals:
    // Every caption written, changed or not.
    void captionChanged(const QString& caption);

private:
    bool m_autoSize = false;
};

} // namespace platform
