#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace kivo4::ui
{
/** Reads a typed number, with an optional unit suffix that may be typed in any case, with or
    without a space before it ("-3.5 dB", "-3.5dB", "-3.5 DB" with the suffix "dB"). No value
    for empty text, for anything after the number, and for numbers that are not finite or do
    not fit in a float. */
std::optional<float> parseNumberWithSuffix (const juce::String& text, const juce::String& suffix);
} // namespace kivo4::ui
