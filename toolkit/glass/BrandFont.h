#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kivo4
{
/** The one font source of everything the toolkit and the product draw themselves: the platform's
    default sans-serif typeface, at a height in pixels (not points), style "Bold" or "Regular". */
juce::Font brandFont (float height, bool bold);
} // namespace kivo4
