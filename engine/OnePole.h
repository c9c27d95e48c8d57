#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace fyrel
{
/** The coefficient c of a one-pole low-pass state += (x − state)·c with its corner at cornerHz,
    matched by the impulse-invariant mapping. */
inline double onePoleCoefficient (double cornerHz, double sampleRate) noexcept
{
    return 1.0 - std::exp (-juce::MathConstants<double>::twoPi * cornerHz / sampleRate);
}
} // namespace fyrel
