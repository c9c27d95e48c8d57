#pragma once

namespace fyrel
{
/** Beyond this input the approximation holds at ±tanhApproxLimit. */
inline constexpr double tanhApproxKnee = 4.97;

/** A little below the rational's own value at the knee (0.9999994): that small step is part of
    the sound. */
inline constexpr double tanhApproxLimit = 0.9998634;

/** The rational part of tanhApprox, for a double or for a vector of doubles (lane by lane, the
    same operations in the same order, so every lane matches the scalar result bit for bit).
    constant turns a number into a Value: the vector form takes its constants whole. */
template <typename Value, typename Constant>
inline Value tanhRational (Value a, Constant constant) noexcept
{
    const auto a2 = a * a;
    const auto a4 = a2 * a2;
    const auto a6 = a4 * a2;
    return a * (a6 + constant (378.0) * a4 + constant (17325.0) * a2 + constant (135135.0))
           / (constant (28.0) * a6 + constant (3150.0) * a4 + constant (62370.0) * a2 + constant (135135.0));
}

/** A rational tanh that runs at the oversampled rate in place of the library's. */
inline double tanhApprox (double a) noexcept
{
    if (a > tanhApproxKnee)
        return tanhApproxLimit;

    if (a < -tanhApproxKnee)
        return -tanhApproxLimit;

    return tanhRational (a, [] (double c) { return c; });
}
} // namespace fyrel
