#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace kivo4
{
/** True when two floating-point values differ by no more than the smallest normal value of their
    type, or by no more than one machine epsilon times the larger magnitude. Infinities and NaNs
    compare equal only when they are exactly equal (so a NaN never does).

    The framework we build on has a function of this name that scales its relative test by the
    larger signed value, so nearly equal negative values compare unequal, and that never finds
    two equal infinities equal; callers that need the rule above use this one. */
template <typename Type>
bool approximatelyEqual (Type a, Type b) noexcept
{
    static_assert (std::is_floating_point_v<Type>);

    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);

    return difference <= std::numeric_limits<Type>::min() || difference <= std::numeric_limits<Type>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace kivo4
