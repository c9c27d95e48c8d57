#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fyrel::hw
{
/** One cross-head screw of the plate, sunk in its countersink. The seed fixes the angle of its
    slot, so a screw looks the same in every bake and every window. */
void paintScrew (juce::Graphics& g, float centreX, float centreY, float radius, juce::int64 seed);

/** The angle of a screw's slot, in radians from 0 to π, for its seed. */
float screwSlotAngle (juce::int64 seed);
} // namespace fyrel::hw
