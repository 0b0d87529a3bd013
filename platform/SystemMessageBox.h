#pragma once

#include <QString>

class QWidget;

namespace platform {

inline constexpr int IDOK = 1;

// The system's warning message box with one OK button, modal to owner (or to
// the whole program without one). Carriage returns in text are line breaks,
// a "\r\n" pair counting as one, as in the Windows message box. The text is
// shown as plain text. Returns IDOK once the user has closed it.
int MessageBoxExclamation(QWidget* owner, const QString& text, const QString& title);

} // namespace platform
