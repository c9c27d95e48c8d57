#pragma once

#include <array>

namespace fyrel
{
/** Third-order Lagrange interpolator that delays the residual by the fraction the oversampler
    leaves, so it lands on the same sample as the integer-delayed dry signal. */
struct FractionalDelay
{
    std::array<double, 4> taps {};
    std::array<double, 3> history {}; // newest first

    /** Sets the taps for a delay of 1 to 2 samples, where the interpolator is best behaved. */
    void design (double delayInSamples) noexcept;

    double process (double x) noexcept { return step (taps, history, x); }

    /** One sample through the interpolator, for a double or for lanes of them. */
    template <typename Value, typename Tap>
    static Value step (const std::array<Tap, 4>& taps, std::array<Value, 3>& history, Value x) noexcept
    {
        const auto out = taps[0] * x + taps[1] * history[0] + taps[2] * history[1] + taps[3] * history[2];
        history[2] = history[1];
        history[1] = history[0];
        history[0] = x;
        return out;
    }

    void clear() noexcept { history = {}; }
};
} // namespace fyrel
