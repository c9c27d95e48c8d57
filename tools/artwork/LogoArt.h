#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fyrel::artwork
{
/** The maker's word mark for the plate: a ringed Q beside "QUARLE" over a spaced-out "AUDIO",
    in the plate's printed silk with a red point, on transparency. */
juce::Image renderMakerLogo (int width, int height);
} // namespace fyrel::artwork
