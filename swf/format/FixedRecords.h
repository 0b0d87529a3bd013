#pragma once

#include "swf/format/Records.h"

#include <cstdint>

namespace swf {

// MATRIX and CXFORM in the fixed point the file stores them in. A timeline
// keeps one of each for every move of every frame; these forms take half and
// a quarter of the room of Matrix and ColorTransform, and hold every value
// the file can carry exactly.

// The scale and rotate-skew terms in 16.16 (FB fields of at most 31 bits),
// the translation in twips (SB fields of at most 31 bits).
struct FixedMatrix {
    int32_t a = 1 << 16, b = 0, c = 0, d = 1 << 16;
    int32_t tx = 0, ty = 0;

    // The nearest matrix these fields hold: exact for any matrix read from a
    // file; values beyond their range saturate.
    static FixedMatrix from(const Matrix& matrix);
    Matrix toMatrix() const;
    friend bool operator==(const FixedMatrix&, const FixedMatrix&) = default;
};

// The multiply terms in 256ths and the add terms in levels (SB fields of at
// most 15 bits).
struct FixedColorTransform {
    int16_t rMul = 256, gMul = 256, bMul = 256, aMul = 256;
    int16_t rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;

    // The nearest transform these fields hold: exact for any transform read
    // from a file; values beyond their range saturate.
    static FixedColorTransform from(const ColorTransform& transform);
    ColorTransform toColorTransform() const;
    friend bool operator==(const FixedColorTransform&, const FixedColorTransform&) = default;
};

} // namespace swf
