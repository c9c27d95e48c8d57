/*
 * Sets up the K-weighted loudness follower for a sample rate and runs it over whole stereo runs.
 * prepare derives the averaging coefficient and the two slew rates, then resets; processStereo
 * moves both channels' weighting filters in the two lanes of one vector and feeds their mean
 * square to follow, as process does one sample at a time.
 */
#include "engine/InputCalibrator.h"

#include "engine/Lanes.h"

#include <juce_core/juce_core.h>

namespace fyrel
{
namespace
{
constexpr double averagingSeconds = 4.0;
constexpr double slowDbPerSecond = 1.25;
constexpr double fastDbPerSecond = 4.0;
} // namespace

void InputCalibrator::prepare (double sampleRate) noexcept
{
    for (auto& w : weighting)
        w.design (sampleRate);

    // One-pole coefficient with a 4 s time constant: at 48000 Hz it is 1 - exp(-1/192000), about
    // 5.2e-6.
    alpha = 1.0 - std::exp (-1.0 / (averagingSeconds * sampleRate));
    // Slew rates are in dB per sample; at 48000 Hz the slow one is 1.25 / 48000, about 2.6e-5 dB.
    slowRate = slowDbPerSecond / sampleRate;
    fastRate = fastDbPerSecond / sampleRate;
    reset();
}

void InputCalibrator::reset() noexcept
{
    for (auto& w : weighting)
        w.clear();

    meanSquare = 0.0;
    trimDb = 0.0;
    trimGain = 1.0;
    appliedDb = 0.0;
    targetDb = 0.0;
    gateOpen = false;
    // With countdown at zero, the first follow measures at once and then every 32 samples.
    countdown = 0;
}

namespace
{
/** One weighting section of both channels, side by side. */
struct SectionLanes
{
    Lanes b0, b1, b2, a1, a2, s1, s2;

    SectionLanes (const Biquad& left, const Biquad& right) noexcept
        : b0 (lanes (left.b0, right.b0)), b1 (lanes (left.b1, right.b1)), b2 (lanes (left.b2, right.b2)),
          a1 (lanes (left.a1, right.a1)), a2 (lanes (left.a2, right.a2)),
          s1 (lanes (left.s1, right.s1)), s2 (lanes (left.s2, right.s2))
    {
    }

    Lanes process (Lanes x) noexcept { return Biquad::step (b0, b1, b2, a1, a2, s1, s2, x); }

    void storeStates (Biquad& left, Biquad& right) const noexcept
    {
        left.s1 = s1[0];
        left.s2 = s2[0];
        right.s1 = s1[1];
        right.s2 = s2[1];
    }
};
} // namespace

void InputCalibrator::processStereo (const float* left, const float* right, int numSamples, float* trimGains) noexcept
{
    // A local copy, which the compiler keeps in registers across the stores into trimGains.
    auto state = *this;
    SectionLanes shelf (weighting[0].shelf, weighting[1].shelf);
    SectionLanes highpass (weighting[0].highpass, weighting[1].highpass);

    for (int i = 0; i < numSamples; ++i)
    {
        // Written before follow, so each entry is the gain in force before its sample.
        trimGains[i] = static_cast<float> (state.trimGain);

        const auto y = highpass.process (shelf.process (lanes (static_cast<double> (boundedDriveSample (left[i])),
                                                                        static_cast<double> (boundedDriveSample (right[i])))));
        const auto squares = y * y;
        // Summed from zero, left then right, in the same order as process, so the result has the
        // same bits.
        auto sumOfSquares = 0.0;
        sumOfSquares += squares[0];
        sumOfSquares += squares[1];
        state.follow (sumOfSquares / 2.0);
    }

    // The filter states go into the copy before it replaces the object; without this the weighting
    // would restart every run.
    shelf.storeStates (state.weighting[0].shelf, state.weighting[1].shelf);
    highpass.storeStates (state.weighting[0].highpass, state.weighting[1].highpass);
    *this = state;
}
} // namespace fyrel
