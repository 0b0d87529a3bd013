#pragma once

#include <QPalette>
#include <QWidget>

namespace vantor {

// The form's rectangle shape with a transparent fill: a one-pixel outline
// along the inside of its bounds in one of the palette's colours. Like the
// form's shape control it takes no mouse input: the mouse reaches whatever
// lies under it.
class RectangleShape : public QWidget {
    Q_OBJECT
public:
    RectangleShape(QPalette::ColorRole borderColour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPalette::ColorRole m_borderColour;
};

} // namespace vantor
