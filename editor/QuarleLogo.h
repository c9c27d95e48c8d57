#pragma once

#include <juce_graphics/juce_graphics.h>

namespace quarle
{
/** The maker's logo, decoded once for the process; invalid when its picture cannot be read. */
juce::Image logo();

namespace detail
{
/** The logo's embedded PNG file: 394 × 96 pixels, RGBA. */
extern const char* const logoPngData;
extern const int logoPngSize;
} // namespace detail
} // namespace quarle
