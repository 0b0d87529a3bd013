#pragma once

#include "platform/ScopedReplacement.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {

inline constexpr int IDOK = 1;

// The system's warning message box with one OK button, modal to owner (or to
// the whole program without one). Carriage returns in text are line breaks,
// a "\r\n" pair counting as one, as in the Windows message box. The text is
// shown as plain text. Returns IDOK once the user has closed it.
int MessageBoxExclamation(QWidget* owner, const QString& text, const QString& title);

// What MessageBoxExclamation hands its arguments to, text unchanged; the
// QMessageBox above unless a ScopedMessageBoxPresenter replaces it, so that
// tests can read a box without waiting for it. Returns the button chosen.
using MessageBoxPresenter = std::function<int(QWidget* owner, const QString& text, const QString& title)>;

class ScopedMessageBoxPresenter : public ScopedReplacement<MessageBoxPresenter> {
public:
    explicit ScopedMessageBoxPresenter(MessageBoxPresenter presenter);
};

} // namespace platform
