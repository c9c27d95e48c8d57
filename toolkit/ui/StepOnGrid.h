#pragma once

#include "toolkit/ui/FeelSpec.h"

#include <algorithm>
#include <cstdlib>

namespace kivo4::ui
{
/** One grid step of value towards direction (+1 or -1) with the fine or coarse step of spec,
    clamped to the range. A value on the grid moves one whole step; a value between two grid
    points moves only to the next one in the direction of travel, never past it. */
double stepOnGrid (double value, int direction, const FeelSpec& spec, bool fine, double rangeStart, double rangeEnd);

namespace detail
{
/** The grid position one step from position towards direction. Positions within 0.001 of a
    whole number count as on the grid, so rounding noise never makes a step skip a point. */
double nextGridPosition (double position, int direction);

/** The step of spec that fine chooses. */
inline double chosenStep (const FeelSpec& spec, bool fine) noexcept
{
    return spec.steps[fine ? 1 : 0];
}

/** Moves value by a signed number of steps. Mode 0 steps in fractions of the control's own
    travel, which the two mappings between values and proportions define (so a skewed range
    steps evenly along the travel); every other mode steps on the value grid. */
template <typename ToProportion, typename FromProportion>
double stepRepeatedly (double value, int steps, const FeelSpec& spec, bool fine,
                       double rangeStart, double rangeEnd,
                       ToProportion&& toProportion, FromProportion&& fromProportion)
{
    const int direction = steps < 0 ? -1 : 1;
    const auto count = std::llabs (static_cast<long long> (steps));

    for (long long i = 0; i < count; ++i)
    {
        double next = value;

        if (spec.mode != 0)
        {
            next = stepOnGrid (value, direction, spec, fine, rangeStart, rangeEnd);
        }
        else if (const auto step = chosenStep (spec, fine); step > 0.0)
        {
            const auto position = nextGridPosition (toProportion (value) / step, direction);
            next = fromProportion (std::clamp (step * position, 0.0, 1.0));
        }

        // A step is a function of the value alone: once one stops moving, so do all the rest.
        if (next == value)
            break;

        value = next;
    }

    return value;
}
} // namespace detail
} // namespace kivo4::ui
