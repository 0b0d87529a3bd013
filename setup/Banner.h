#pragma once

#include <QImage>

namespace setup {

inline constexpr int BannerWidth = 313;
inline constexpr int BannerHeight = 48;

// The picture across the top of the window: the product name beside three
// stacked blocks, one for each component, on a dark blue ground.
QImage drawBanner();

} // namespace setup
