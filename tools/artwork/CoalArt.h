#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fyrel::artwork
{
/** One frame of the coal ring: a channel of coals cut into the plate around the large knob,
    glowing at `glow` (0 = cold, 1 = full heat). Every frame shows the same coals, so stepping
    through the strip only changes how hot they burn. */
juce::Image renderCoalRing (int imageSize, float glow);
} // namespace fyrel::artwork
