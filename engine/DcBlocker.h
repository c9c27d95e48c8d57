#pragma once

namespace fyrel
{
/** Takes what lies below the audible range out of the saturation residual. The biased second
    stage of the shaper adds DC, and as the level moves that DC thumps below 20 Hz; a one-pole
    high-pass a few hertz up, on the residual alone and at the base rate, removes it while the dry
    path never passes through it. */
struct DcBlocker
{
    double coef = 0.0;
    double lowpass = 0.0;

    /** Sets the corner for a rate and clears the memory. */
    void prepare (double sampleRate) noexcept;

    void clear() noexcept { lowpass = 0.0; }

    /** One sample through the blocker, for a double or for lanes of them. */
    template <typename Value, typename Coefficient>
    static Value step (Coefficient coef, Value& lowpass, Value x) noexcept
    {
        lowpass += (x - lowpass) * coef;

        // Once the residual is exactly 0 again and the memory has faded below the least step of
        // any converter, the memory is dropped: silence from the shaper then comes out as an
        // exact 0, which keeps the paths that add nothing bit for bit.
        lowpass = ((x == 0.0) & (lowpass * lowpass < forgetBelow * forgetBelow)) ? Value {} : lowpass;
        return x - lowpass;
    }

private:
    static constexpr double forgetBelow = 1.0e-8;
};
} // namespace fyrel
