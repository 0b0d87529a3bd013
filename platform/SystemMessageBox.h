#pragma once

#include <QString>

class QWidget;

namespace platform {

inline constexpr int IDOK = 1;

// What MessageBoxExclamation hands its arguments to, text unchanged: the
// desktop's warning box in the programs, a fake in tests that reads the box
// without waiting for anyone.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modal to owner (or to the whole program without one) and
    // returns the button chosen once it is closed.
    virtual int showExclamation(QWidget* owner, const QString& text, const QString& title) = 0;
};

// The system's warning message box with one OK button. Carriage returns in
// text are line breaks, a "\r\n" pair counting as one, as in the Windows
// message box. The text is shown as plain text. Returns IDOK once the user
// has closed it.
int MessageBoxExclamation(MessageBoxService& boxes, QWidget* owner, const QString& text, const QString& title);

} // namespace platform
