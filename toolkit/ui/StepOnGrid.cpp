/*
 * Moves a value one step along a grid and clamps it into the range. Mode 0 counts steps as
 * fractions of the range, mode 1 as multiples of step from the origin, and mode 2 as powers of
 * step times the origin. Any other mode, or an unusable step, only clamps the value.
 */
#include "toolkit/ui/StepOnGrid.h"

#include <cmath>

namespace kivo4::ui
{
namespace detail
{
double nextGridPosition (double position, int direction)
{
    // std::round takes halves away from zero.
    const auto nearest = std::round (position);

    // 2.0004 counts as on the grid and goes to 3 upward, while 2.4 goes to 3 upward or to 2
    // downward.
    if (std::abs (position - nearest) < 0.001)
        return nearest + direction;

    return direction > 0 ? std::ceil (position) : std::floor (position);
}
} // namespace detail

double stepOnGrid (double value, int direction, const FeelSpec& spec, bool fine, double rangeStart, double rangeEnd)
{
    // Ordering the ends lets the range be given in either direction.
    const auto lo = std::min (rangeStart, rangeEnd);
    const auto hi = std::max (rangeStart, rangeEnd);
    const auto step = detail::chosenStep (spec, fine);
    auto result = value;

    if (spec.mode == 0 && hi > lo && step > 0.0)
    {
        const auto position = detail::nextGridPosition ((value - lo) / (hi - lo) / step, direction);
        result = lo + (hi - lo) * std::clamp (step * position, 0.0, 1.0);
    }
    else if (spec.mode == 1 && step > 0.0)
    {
        const auto position = detail::nextGridPosition ((value - spec.origin) / step, direction);
        result = spec.origin + step * position;
    }
    else if (spec.mode == 2 && step > 1.0)
    {
        // Values at or below zero have no logarithm; they count as the smallest positive value.
        const auto base = spec.origin > 0.0 ? spec.origin : 1.0;
        const auto position = detail::nextGridPosition (std::log (std::max (value, 0.000001) / base) / std::log (step), direction);
        result = base * std::pow (step, position);
    }

    if (result < lo)
        return lo;

    if (result > hi)
        return hi;

    return result;
}
} // namespace kivo4::ui
