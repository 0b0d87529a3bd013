#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Rounds to the nearest integer, a tie going to the even integer: the rule of
// the original programs' rounding (CLng, Round) wherever they round. Values
// beyond the 64-bit range, and NaN, saturate instead of overflowing.
inline int64_t bankersRound(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<int64_t>::min();
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int64_t>(whole);
}

} // namespace platform
