#pragma once

#include <cstdint>

class QWidget;

namespace platform {

// The extended window style and layered-window attributes of user32, for
// top-level widgets. A layered window with a colour key leaves every pixel of
// exactly that colour see-through: here the window's mask drops those pixels,
// and it is recomputed whenever the window's content is repainted (a playing
// movie's white areas are holes too). Where the window system cannot shape
// windows, the call succeeds and nothing shows.

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int32_t WS_EX_LAYERED = 0x80000;
inline constexpr uint32_t LWA_COLORKEY = 1;
inline constexpr uint32_t LWA_ALPHA = 2;

// The window's extended style (only the bits set through SetWindowLong); 0
// for another index or no window.
int32_t GetWindowLong(QWidget* window, int index);
// Returns the previous value, 0 for another index or no window.
int32_t SetWindowLong(QWidget* window, int index, int32_t value);

// colorKey is &H00BBGGRR. False, changing nothing, when the window is null or
// not layered. With LWA_ALPHA the whole window takes the opacity alpha / 255;
// with LWA_COLORKEY the key's pixels are cut out.
bool SetLayeredWindowAttributes(QWidget* window, uint32_t colorKey, uint8_t alpha, uint32_t flags);

// The three calls above as the programs reach them: the window system's own
// in the programs, a recording fake in tests.
class LayeredWindowService {
public:
    virtual ~LayeredWindowService() = default;
    virtual int32_t getWindowLong(QWidget* window, int index) = 0;
    virtual int32_t setWindowLong(QWidget* window, int index, int32_t value) = 0;
    virtual bool setLayeredWindowAttributes(QWidget* window, uint32_t colorKey, uint8_t alpha, uint32_t flags) = 0;
};

} // namespace platform
