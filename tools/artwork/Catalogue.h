#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace fyrel::artwork
{
/** One picture the plug-in embeds: its file name and how to render it. */
struct Artwork
{
    juce::String fileName;
    std::function<juce::Image()> render;
};

/** Every picture of the front panel, families in alphabetical order and frames ascending: the
    three button faces, the 21 coal-ring frames, the two collars, the 91 frames of the large knob
    and the 61 of the small one; then the maker's logo, which the plate embeds on its own. Knob frame 0 is the lowest position and the last the highest;
    coal frame 0 is cold and the last glows fully. */
std::vector<Artwork> catalogue();
} // namespace fyrel::artwork
