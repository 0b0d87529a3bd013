#pragma once

#include "platform/Services.h"
#include "platform/components/ComponentObjects.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <cstdint>

namespace platform {
class Image;
class Label;
}

namespace pnglib {
class IPngImage;
}

namespace vantor {

class RectangleShape;

// The player's own message box: a borderless window that draws its own
// relief edge, caption bar and button strip, with a title, a message and
// three text buttons. The user answers with a click on a button or with
// Enter (1), Escape (2) or Space (3); the answer is written to the process's
// MessageBoxResult (handed in as result) and the form closes and deletes itself, so create it with
// new. Any surface but the buttons drags the window.
class ZirkMessageBox : public QDialog {
    Q_OBJECT
public:
    // The colours of a button's caption: at rest, under the mouse, pressed.
    static constexpr QRgb RestColour = 0x808080;
    static constexpr QRgb HoverColour = 0x7386B5; // red 115, green 134, blue 181
    static constexpr QRgb PressedColour = 0x000000;

    ZirkMessageBox(const platform::Services& services, int32_t& result, QWidget* owner = nullptr);

    // Creates the form's PNG object and sets the form's height: 1425 twips,
    // or more when the message wraps below the buttons' design row.
    void Form_Load();

    // Lights button id (1 to 3) and turns the others grey; 0 lights none.
    void Hover(int16_t id = 0);

    // The form's PNG object, null before loading or without the component.
    pnglib::IPngImage* PNG() const;

    platform::Label* lblTitle() const { return m_lblTitle; }
    platform::Label* lblInfo() const { return m_lblInfo; }
    // index 1 to 3; null for any other.
    platform::Label* lblBut(int index) const;
    platform::Image* imgCaption() const { return m_imgCaption; }
    platform::Image* imgButBG() const { return m_imgButBG; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lblBut_MouseDown(int index);
    void lblBut_MouseUp(int index, Qt::MouseButtons button);
    void lblBut_Click(int index);
    // A move over the form or any of its surfaces but the buttons.
    void surface_MouseMove(Qt::MouseButtons buttons);
    void answer(int32_t button);
    // Moves the button row below the message when it wraps into many lines.
    void fitToText();
    // Keeps the buttons at their design places while their captions fit
    // there, and otherwise moves them left so that they neither overlap nor
    // leave the form; the strip behind them follows the first.
    void fitButtons();

    platform::Image* m_imgCaption;
    platform::Label* m_lblInfo;
    platform::Label* m_lblTitle;
    platform::Image* m_imgButBG;
    std::array<platform::Label*, 3> m_lblBut {};
    RectangleShape* m_shpHilite;
    RectangleShape* m_shpShadow;
    // The button last released on each label, so that only the left
    // button's click answers.
    std::array<Qt::MouseButtons, 3> m_released {};
    bool m_centred = false;
    platform::ComponentObject m_png;
    const platform::Services& m_services;
    int32_t& m_result;
};

// Shows a message box modally over owner (null for none) with the given
// title, message and button captions (1 answers to Enter, 2 to Escape, 3 to
// Space) and returns the button chosen, which result (the process's
// MessageBoxResult) also holds: 1 to 3, or 0 when the box was closed without
// an answer.
int32_t ShowZirkMessage(const platform::Services& services, int32_t& result, QWidget* owner, const QString& title, const QString& text, const QString& button1,
    const QString& button2, const QString& button3);

} // namespace vantor
