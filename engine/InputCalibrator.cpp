#include "engine/InputCalibrator.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace fyrel
{
namespace
{
constexpr double averagingSeconds = 4.0;
constexpr double slowDbPerSecond = 1.25;
constexpr double fastDbPerSecond = 4.0;
constexpr double fastSlewAboveDb = 6.0;

constexpr int samplesPerMeasurement = 32;
constexpr double loudnessOffset = 0.691;
constexpr double gateLoudness = -50.0;
constexpr double targetLoudness = -18.0;
constexpr double trimRangeDb = 15.0;

// Below this change the last trim gain is kept, which saves an exponential on most samples.
constexpr double trimGainResolutionDb = 0.005;
} // namespace

void InputCalibrator::prepare (double sampleRate) noexcept
{
    for (auto& w : weighting)
        w.design (sampleRate);

    alpha = 1.0 - std::exp (-1.0 / (averagingSeconds * sampleRate));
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
    countdown = 0;
}

void InputCalibrator::process (float left, float right, int numChannels) noexcept
{
    auto sumOfSquares = 0.0;

    if (numChannels >= 1)
    {
        const auto y = weighting[0].process (static_cast<double> (left));
        sumOfSquares += y * y;
    }

    if (numChannels >= 2)
    {
        const auto y = weighting[1].process (static_cast<double> (right));
        sumOfSquares += y * y;
    }

    const auto sampleMeanSquare = sumOfSquares / (numChannels >= 2 ? 2.0 : 1.0);
    meanSquare += (sampleMeanSquare - meanSquare) * alpha;

    // The logarithm runs once every 32 samples; the slew below runs on every sample.
    const auto c = countdown--;

    if (c < 2)
    {
        countdown = samplesPerMeasurement;
        const auto loudness = 10.0 * std::log10 (juce::jmax (meanSquare, 1.0e-12)) - loudnessOffset;
        gateOpen = loudness > gateLoudness;

        if (gateOpen)
            targetDb = juce::jlimit (-trimRangeDb, trimRangeDb, targetLoudness - loudness);
    }

    if (! gateOpen)
        return;

    const auto diff = targetDb - trimDb;
    const auto limit = std::abs (diff) > fastSlewAboveDb ? fastRate : slowRate;
    trimDb += juce::jlimit (-limit, limit, diff);

    if (std::abs (trimDb - appliedDb) > trimGainResolutionDb)
    {
        appliedDb = trimDb;
        trimGain = std::pow (10.0, trimDb / 20.0);
    }
}
} // namespace fyrel
