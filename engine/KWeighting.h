#pragma once

namespace fyrel
{
/** A second-order section in transposed direct form II, with a0 normalised to 1. */
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double s1 = 0.0, s2 = 0.0;

    double process (double x) noexcept { return step (b0, b1, b2, a1, a2, s1, s2, x); }

    /** One sample through a section, for a double or for lanes of them. */
    template <typename Value, typename Coefficient>
    static Value step (Coefficient b0, Coefficient b1, Coefficient b2, Coefficient a1, Coefficient a2,
                       Value& s1, Value& s2, Value x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    void clear() noexcept { s1 = s2 = 0.0; }
};

/** The loudness pre-filter (a high shelf, then a high-pass) that weights what the input
    calibration measures, designed for the actual rate rather than only for 48 kHz. */
struct KWeighting
{
    Biquad shelf;
    Biquad highpass;

    void design (double sampleRate) noexcept;

    double process (double x) noexcept { return highpass.process (shelf.process (x)); }

    void clear() noexcept
    {
        shelf.clear();
        highpass.clear();
    }
};
} // namespace fyrel
