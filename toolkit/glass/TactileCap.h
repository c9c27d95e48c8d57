#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kivo4::glass
{
/** Renders one glass knob cap of the given diameter in logical pixels (at least 8), with room
    around it for its drop shadow, into a transparent ARGB image of scale times that many pixels.
    The cap's body comes from the palette; only its glint takes its tint from the accent. */
juce::Image renderTactileCap (int size, juce::Colour accent, float scale);
} // namespace kivo4::glass
