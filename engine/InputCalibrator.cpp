#include "engine/InputCalibrator.h"

#include <juce_core/juce_core.h>

namespace fyrel
{
namespace
{
constexpr double averagingSeconds = 4.0;
constexpr double slowDbPerSecond = 1.25;
constexpr double fastDbPerSecond = 4.0;

constexpr int samplesPerMeasurement = 32;
constexpr double loudnessOffset = 0.691;
constexpr double gateLoudness = -50.0;
constexpr double targetLoudness = -18.0;
constexpr double trimRangeDb = 15.0;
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

void InputCalibrator::measure() noexcept
{
    countdown = samplesPerMeasurement;
    const auto loudness = 10.0 * std::log10 (juce::jmax (meanSquare, 1.0e-12)) - loudnessOffset;
    gateOpen = loudness > gateLoudness;

    if (gateOpen)
        targetDb = juce::jlimit (-trimRangeDb, trimRangeDb, targetLoudness - loudness);
}

void InputCalibrator::applyTrim() noexcept
{
    appliedDb = trimDb;
    trimGain = std::pow (10.0, trimDb / 20.0);
}
} // namespace fyrel
