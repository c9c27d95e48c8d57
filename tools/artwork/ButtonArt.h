#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fyrel::artwork
{
/** The three faces of the round latching push-button. */
enum class ButtonFace
{
    up,   // released, its lamp dark
    down, // pushed into its bezel
    lit   // released, its lamp lit
};

/** One button face: a cap in a machined bezel with a small lamp in the middle of the cap. */
juce::Image renderButton (ButtonFace face, int imageSize);
} // namespace fyrel::artwork
