/*
 * Maps a drive fraction to a loudness change by linear interpolation in the table, then to the
 * gain that cancels it.
 */
#include "engine/AutoCurve.h"

#include <algorithm>
#include <cmath>

namespace fyrel
{
double AutoCurve::lufsDeltaAt (double drive) noexcept
{
    const auto x = drive < 0.0 ? 0.0 : std::min (drive, 1.0) * 10.0;
    // Clamping i to 9 keeps drive 1 (x is 10) on table[10], with a fraction of 1.
    const auto i = std::min (static_cast<int> (x), 9);
    const auto lower = table[static_cast<size_t> (i)];
    const auto upper = table[static_cast<size_t> (i + 1)];
    return lower + (upper - lower) * (x - i);
}

float AutoCurve::compensationGainAt (double drive) noexcept
{
    const auto delta = lufsDeltaAt (drive);
    return delta == 0.0 ? 1.0f : static_cast<float> (std::pow (10.0, -delta / 20.0));
}
} // namespace fyrel
