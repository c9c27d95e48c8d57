#pragma once

#include <array>

namespace fyrel
{
/** How much louder or quieter the processed signal gets as the drive rises, measured in LU at
    every tenth of the drive range; AUTO applies the opposite so the drive can be swept at a
    steady perceived level. */
struct AutoCurve
{
    static constexpr std::array<double, 11> table { 0.0, 0.0, 0.01, 0.01, 0.0, -0.03, -0.09, -0.28, -0.56, -0.86, -1.11 };

    /** The loudness change at a drive fraction, interpolated linearly between table points. */
    static double lufsDeltaAt (double drive) noexcept;

    /** The wet gain that cancels lufsDeltaAt; exactly 1 where the curve is exactly 0. */
    static float compensationGainAt (double drive) noexcept;
};
} // namespace fyrel
