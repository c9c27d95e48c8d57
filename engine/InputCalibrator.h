#pragma once

#include "engine/KWeighting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fyrel
{
/** Levels what drives the saturator toward a fixed loudness, slowly, from a K-weighted
    measurement of the raw input. The engine undoes the same gain on the residual, so the
    trim changes the character of the saturation but never the output level.

    Runs on the audio thread only, once per base-rate sample.
*/
struct InputCalibrator
{
    /** The loudest raw sample, some 30 dB above full scale, that the saturation path measures
        and shapes. Louder samples still reach the output through the dry path untouched, but the
        calibration and the shaper see them bounded: one sample near the float limit would
        otherwise hold the trim at its floor for minutes and leave the shaper's slow filters
        ringing at audible levels for a second. */
    static constexpr float loudestDriveSample = 32.0f;

    /** A raw sample as the calibration and the shaper take it in. */
    static float boundedDriveSample (float x) noexcept { return std::clamp (x, -loudestDriveSample, loudestDriveSample); }

    std::array<KWeighting, 2> weighting;
    double meanSquare = 0.0;
    double alpha = 0.0;
    double slowRate = 0.0;
    double fastRate = 0.0;
    double trimDb = 0.0;
    double trimGain = 1.0;
    double appliedDb = 0.0;
    double targetDb = 0.0;
    bool gateOpen = false;
    int countdown = 0;

    /** Designs the weighting and the averaging for a rate and starts again from 0 dB. */
    void prepare (double sampleRate) noexcept;

    /** Clears every state, the trim included, keeping the design. */
    void reset() noexcept;

    /** Feeds one sample of the first one or two raw input channels; numChannels is the
        buffer's channel count (0 feeds silence). */
    void process (float left, float right, int numChannels) noexcept
    {
        auto sumOfSquares = 0.0;

        if (numChannels >= 1)
        {
            const auto y = weighting[0].process (static_cast<double> (boundedDriveSample (left)));
            sumOfSquares += y * y;
        }

        if (numChannels >= 2)
        {
            const auto y = weighting[1].process (static_cast<double> (boundedDriveSample (right)));
            sumOfSquares += y * y;
        }

        follow (sumOfSquares / (numChannels >= 2 ? 2.0 : 1.0));
    }

    /** Feeds a run of samples of two raw input channels, and gives for each the trim gain in
        force before it, as a float: the same as process and trimGain sample by sample, with
        both channels' weighting filters run side by side. */
    void processStereo (const float* left, const float* right, int numSamples, float* trimGains) noexcept;

private:
    static constexpr double fastSlewAboveDb = 6.0;
    static constexpr int samplesPerMeasurement = 32;
    static constexpr double loudnessOffset = 0.691;
    static constexpr double gateLoudness = -50.0;
    static constexpr double targetLoudness = -18.0;
    static constexpr double trimRangeDb = 15.0;

    // Below this change the last trim gain is kept, which saves an exponential on most samples.
    static constexpr double trimGainResolutionDb = 0.005;

    /** Moves the average, the measurement and the trim on by one sample of mean square. */
    void follow (double power) noexcept
    {
        meanSquare += (power - meanSquare) * alpha;

        // The logarithm runs once every 32 samples; the slew runs on every sample.
        if (countdown-- < 2)
            measure();

        if (! gateOpen)
            return;

        // trimDb += std::clamp (diff, -limit, limit), written as branches: the trim slews the
        // same way for many samples at a time, so they are well predicted and keep the choice
        // of step out of the chain from one sample's trim to the next.
        const auto diff = targetDb - trimDb;
        const auto slew = [this, diff] (double limit)
        {
            if (diff < -limit)
                trimDb += -limit;
            else if (limit < diff)
                trimDb += limit;
            else
                trimDb += diff;
        };

        if (std::abs (diff) > fastSlewAboveDb)
            slew (fastRate);
        else
            slew (slowRate);

        if (std::abs (trimDb - appliedDb) > trimGainResolutionDb)
            applyTrim();
    }

    void measure() noexcept
    {
        countdown = samplesPerMeasurement;
        const auto loudness = 10.0 * std::log10 (std::max (meanSquare, 1.0e-12)) - loudnessOffset;
        gateOpen = loudness > gateLoudness;

        if (gateOpen)
            targetDb = std::clamp (targetLoudness - loudness, -trimRangeDb, trimRangeDb);
    }

    void applyTrim() noexcept
    {
        appliedDb = trimDb;
        trimGain = std::pow (10.0, trimDb / 20.0);
    }
};
} // namespace fyrel
