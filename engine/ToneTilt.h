#pragma once

namespace fyrel
{
/** The Tone control: a tilt around 800 Hz that lifts one side of the split and lowers the other
    by the same number of decibels. The gains change once per processed chunk; the split filter
    runs on every sample, flat or not, so turning the tilt on never starts from a cold state. */
struct ToneTilt
{
    double coef = 0.0;
    double lowpass = 0.0;
    double highGain = 1.0;
    double lowMinusHigh = 0.0;
    bool flat = true;

    /** Sets the split for a rate and clears the filter; the gains keep their values. */
    void prepare (double sampleRate) noexcept;

    void setTone (double toneDb) noexcept;

    /** Takes the gains another channel's tilt already computed for this chunk. */
    void copyGainsFrom (const ToneTilt& other) noexcept
    {
        highGain = other.highGain;
        lowMinusHigh = other.lowMinusHigh;
        flat = other.flat;
    }

    double process (double x) noexcept { return step (coef, highGain, lowMinusHigh, flat, lowpass, x); }

    /** One sample through the tilt, for a double or for lanes of them. */
    template <typename Value, typename Gain>
    static Value step (Gain coef, Gain highGain, Gain lowMinusHigh, bool flat, Value& lowpass, Value x) noexcept
    {
        lowpass += (x - lowpass) * coef;
        return flat ? x : highGain * x + lowMinusHigh * lowpass;
    }
};
} // namespace fyrel
