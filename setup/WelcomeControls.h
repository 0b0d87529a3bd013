#pragma once

#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QFont>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace setup {

// The form was designed in twips, 15 to the pixel.
inline constexpr int TwipsPerPixel = 15;
// The client area of the window: 4680 x 5790 twips.
inline constexpr int FormWidth = 4680 / TwipsPerPixel;
inline constexpr int FormHeight = 5790 / TwipsPerPixel;

// The face the window is laid out for: Tahoma, 8.25 points.
QFont welcomeFont();

// The controls of frmWelcome, by their names on the form; each
// carries its name as its object name too. The form owns them all.
struct WelcomeControls {
    platform::PictureBox* Picture1;
    platform::Label* Label1;
    QGroupBox* Frame1;
    platform::Label* Label2;
    platform::Label* lblPNG;
    platform::Label* Label3;
    platform::Label* lblZlib;
    QGroupBox* Frame2;
    platform::Label* Label6;
    platform::Label* lblXML;
    platform::Label* lblTip;
    QGroupBox* frameLog;
    platform::Label* Label8;
    QPlainTextEdit* txtLog;
    QPushButton* cbLog;
    QPushButton* cbInstall;
    QPushButton* cbExit;
};

// Creates every control on form at its place and size, with its start-up
// caption and look: "Поиск..." in the statuses, the log hidden, "Установка"
// disabled.
WelcomeControls createWelcomeControls(QWidget* form);

} // namespace setup
