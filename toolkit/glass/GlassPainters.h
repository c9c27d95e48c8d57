#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kivo4::glass
{
/** The raised glass body of an unlit control: a rounded body lit from above, with a drop shadow
    while raised, an inner shade while pressed, and a hairline outline. The corner radius is
    limited to half the height. Leaves the context's state as it found it, fill aside. */
void drawGlassChip (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius,
                    bool highlighted, bool down);

/** The lit body of a toggled control: lit from above in the second colour, sinking into the first
    below, with an outer glow in the first colour, a sheen, a bounce of light at the bottom and a
    coloured rim. The corner radius is limited to half the height. Leaves the context's state as
    it found it, fill aside. */
void drawWetPill (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour first,
                  juce::Colour second, float cornerRadius, bool down);
} // namespace kivo4::glass
