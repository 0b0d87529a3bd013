#pragma once

#include "platform/forms/MouseForwarding.h"

#include <QImage>
#include <QWidget>

namespace platform {

// The form image control: shows its picture at the picture's own size from
// the top-left corner, or stretched over the whole control; without a
// picture it draws nothing and what lies under it shows. Its size is set by
// its owner, never by the picture.
class Image : public MouseForwarding<QWidget> {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};

} // namespace platform
