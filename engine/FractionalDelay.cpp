/*
 * Sets the four Lagrange weights for a delay g; at g = 1 they come out 0, 1, 0, 0, a plain
 * one-sample delay.
 */
#include "engine/FractionalDelay.h"

namespace fyrel
{
void FractionalDelay::design (double delayInSamples) noexcept
{
    const auto g = delayInSamples;
    taps[0] = -(g - 1.0) * (g - 2.0) * (g - 3.0) / 6.0;
    taps[1] = g * (g - 2.0) * (g - 3.0) / 2.0;
    taps[2] = -g * (g - 1.0) * (g - 3.0) / 2.0;
    taps[3] = g * (g - 1.0) * (g - 2.0) / 6.0;
}
} // namespace fyrel
