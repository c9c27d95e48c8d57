#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace fyrel
{
using LinearSmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

/** Starts a ramp toward a new target. A target equal to the current one within float tolerance
    (a difference no larger than the smallest normal float, or than one epsilon of the larger
    magnitude) leaves a ramp in flight alone, so a parameter that jitters in its last bit does
    not restart the ramp on every block. */
void setSmootherTarget (LinearSmoother& smoother, float target) noexcept;
} // namespace fyrel
