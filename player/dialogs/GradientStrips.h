#pragma once

#include <QImage>

namespace vantor {

// The two pictures the message box stretches over its caption bar and its
// button strip. They are drawn once, in code, instead of being stored as
// files, and are the same on every call.

// 256 x 16: light blue, darker at the left and along the bottom.
const QImage& captionStrip();

// 70 x 16: grey, fading from the form's own light grey on the left so that
// the strip has no hard edge where it starts.
const QImage& buttonStrip();

} // namespace vantor
