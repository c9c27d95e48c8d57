#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kivo4::ui::detail
{
/** Lays a tip out for the glass tooltip card, wrapped by word at the given width: a tip that
    starts with a short title followed by " — " shows the title as a bold heading in the bright
    text colour and the rest, separator included, in the regular font; any other tip is all
    regular. */
juce::TextLayout makeTooltipLayout (const juce::String& text, float maximumWidth);
} // namespace kivo4::ui::detail
