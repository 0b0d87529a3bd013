/*
 * Forwards the three window-shaping calls to the platform root's GetWindowLong, SetWindowLong and
 * SetLayeredWindowAttributes, returning their results unchanged.
 */
#include "platform/linux/LinuxServices.h"

namespace platform {

int32_t ShapedWindows::getWindowLong(QWidget* window, int index)
{
    return GetWindowLong(window, index);
}

int32_t ShapedWindows::setWindowLong(QWidget* window, int index, int32_t value)
{
    return SetWindowLong(window, index, value);
}

bool ShapedWindows::setLayeredWindowAttributes(QWidget* window, uint32_t colorKey, uint8_t alpha, uint32_t flags)
{
    return SetLayeredWindowAttributes(window, colorKey, alpha, flags);
}

} // namespace platform
