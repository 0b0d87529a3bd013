#pragma once

#include "player/skin/MinimumClientSize.h"

#include <cstdint>

namespace vantor {

// The client area that shows a movie frame of width x height pixels at
// percentage per cent with the shown bars: controls high below it, sidebar
// wide beside it. The movie part goes through twips as the window sizing
// does: formed in 64 bits, kept as a single-precision value and mapped to
// whole pixels with halves to even (301 high at 50 % is 2257.5 twips: 150).
ClientSize ZoomClientSize(int64_t width, int64_t height, int32_t percentage, int64_t controls, int64_t sidebar);

} // namespace vantor
