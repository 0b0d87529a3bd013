#pragma once

#include <cstdint>

namespace swf {

// Colours as stored in the file (RGB records are read with alpha 255).
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// RECT, in twips.
struct Rect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t width() const { return xMax - xMin; }
    int32_t height() const { return yMax - yMin; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// MATRIX: x' = a*x + c*y + tx, y' = b*x + d*y + ty, translation in twips.
// a = ScaleX, b = RotateSkew0, c = RotateSkew1, d = ScaleY.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1;
    double tx = 0, ty = 0;

    // this * other: apply other first, then this.
    Matrix operator*(const Matrix& o) const
    {
        return { a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty };
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// CXFORM / CXFORMWITHALPHA: result = clamp(channel * mul + add), the add terms
// in 0..255 units and the multiply terms as fractions (256ths in the file).
struct ColorTransform {
    double rMul = 1, gMul = 1, bMul = 1, aMul = 1;
    double rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;

    // this * inner: inner is applied first, then this.
    ColorTransform operator*(const ColorTransform& in) const
    {
        return { rMul * in.rMul, gMul * in.gMul, bMul * in.bMul, aMul * in.aMul,
            rMul * in.rAdd + rAdd, gMul * in.gAdd + gAdd, bMul * in.bAdd + bAdd, aMul * in.aAdd + aAdd };
    }
    bool isIdentity() const
    {
        return rMul == 1 && gMul == 1 && bMul == 1 && aMul == 1 && rAdd == 0 && gAdd == 0 && bAdd == 0 && aAdd == 0;
    }
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

} // namespace swf
