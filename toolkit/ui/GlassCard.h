#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kivo4::ui::detail
{
/** The dark glass card behind a tooltip and the shortcut sheet: a rounded body lit faintly from
    the top, a hairline of sheen just under its top edge, and an outline. The sheen runs from
    sheenInset inside the left edge to sheenInset inside the right. Leaves the context's state as
    it found it, fill aside. */
void paintGlassCard (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float sheenInset);
} // namespace kivo4::ui::detail
