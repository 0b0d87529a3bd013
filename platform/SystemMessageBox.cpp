/*
 * Hands the warning box's arguments, unchanged, to the given service and returns its answer.
 */
#include "platform/SystemMessageBox.h"

namespace platform {

int MessageBoxExclamation(MessageBoxService& boxes, QWidget* owner, const QString& text, const QString& title)
{
    return boxes.showExclamation(owner, text, title);
}

} // namespace platform
