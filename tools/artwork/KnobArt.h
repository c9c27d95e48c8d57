#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fyrel::artwork
{
/** The two knobs of the front panel: the large Drive knob and the small ones. */
enum class KnobKind
{
    hero,
    small
};

/** One film-strip frame: the knob, lit from the upper left, with its pointer turned to `turn`
    radians clockwise from straight up, and its shadow on the plate. */
juce::Image renderKnob (KnobKind kind, int imageSize, float turn);

/** The machined ring that sits on the plate under a knob. */
juce::Image renderCollar (int imageSize);
} // namespace fyrel::artwork
