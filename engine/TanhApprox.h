#pragma once

namespace fyrel
{
/** A rational tanh that runs at the oversampled rate in place of the library's. Outside ±4.97
    it holds at ±0.9998634, a little below the rational's own value there; that small step is
    part of the sound. */
inline double tanhApprox (double a) noexcept
{
    if (a > 4.97)
        return 0.9998634;

    if (a < -4.97)
        return -0.9998634;

    const auto a2 = a * a;
    const auto a4 = a2 * a2;
    const auto a6 = a4 * a2;
    return a * (a6 + 378.0 * a4 + 17325.0 * a2 + 135135.0) / (28.0 * a6 + 3150.0 * a4 + 62370.0 * a2 + 135135.0);
}
} // namespace fyrel
