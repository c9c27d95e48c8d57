/*
 * Compares a new smoother target with the current one using a float tolerance, so near-equal
 * values leave a running ramp untouched.
 */
#include "engine/Smoothing.h"

#include <cmath>
#include <limits>

namespace fyrel
{
namespace
{
bool sameWithinFloatTolerance (float a, float b) noexcept
{
    // NaN never equals itself, so a NaN target always retargets, and an infinity matches only the
    // same infinity.
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
           || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace

void setSmootherTarget (LinearSmoother& smoother, float target) noexcept
{
    if (! sameWithinFloatTolerance (target, smoother.getTargetValue()))
        smoother.setTargetValue (target);
}
} // namespace fyrel
