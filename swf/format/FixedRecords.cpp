#include "swf/format/FixedRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

template <typename Field>
Field nearestField(double value, double unit)
{
    constexpr double low = std::numeric_limits<Field>::min(), high = std::numeric_limits<Field>::max();
    const double scaled = value * unit;
    if (std::isnan(scaled))
        return 0;
    return static_cast<Field>(std::round(std::clamp(scaled, low, high)));
}

constexpr double fixed16 = 65536.0;
constexpr double fixed8 = 256.0;

} // namespace

FixedMatrix FixedMatrix::from(const Matrix& m)
{
    return { nearestField<int32_t>(m.a, fixed16), nearestField<int32_t>(m.b, fixed16),
        nearestField<int32_t>(m.c, fixed16), nearestField<int32_t>(m.d, fixed16), nearestField<int32_t>(m.tx, 1),
        nearestField<int32_t>(m.ty, 1) };
}

Matrix FixedMatrix::toMatrix() const
{
    return { a / fixed16, b / fixed16, c / fixed16, d / fixed16, double(tx), double(ty) };
}

FixedColorTransform FixedColorTransform::from(const ColorTransform& t)
{
    return { nearestField<int16_t>(t.rMul, fixed8), nearestField<int16_t>(t.gMul, fixed8),
        nearestField<int16_t>(t.bMul, fixed8), nearestField<int16_t>(t.aMul, fixed8),
        nearestField<int16_t>(t.rAdd, 1), nearestField<int16_t>(t.gAdd, 1), nearestField<int16_t>(t.bAdd, 1),
        nearestField<int16_t>(t.aAdd, 1) };
}

ColorTransform FixedColorTransform::toColorTransform() const
{
    return { rMul / fixed8, gMul / fixed8, bMul / fixed8, aMul / fixed8, double(rAdd), double(gAdd), double(bAdd),
        double(aAdd) };
}

} // namespace swf
