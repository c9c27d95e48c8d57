#include "engine/Meters.h"

namespace fyrel
{
void raisePeakHold (std::atomic<float>& hold, float peak) noexcept
{
    auto held = hold.load();

    // A failed exchange reloads the held value, so the test runs again against what is there now.
    while (peak > held && ! hold.compare_exchange_weak (held, peak))
    {
    }
}

float bufferPeak (const juce::AudioBuffer<float>& buffer) noexcept
{
    auto peak = 0.0f;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = juce::jmax (peak, buffer.getMagnitude (c, 0, buffer.getNumSamples()));

    return peak;
}
} // namespace fyrel
