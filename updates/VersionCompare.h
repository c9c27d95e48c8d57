#pragma once

#include <juce_core/juce_core.h>

namespace quarle::updates
{
/** Compares two dotted versions part by part: negative when a is older than b, 0 when they are
    the same, positive when a is newer. Missing parts count as "0"; parts made of digits only
    compare as numbers (0.10 is newer than 0.9), any other part compares as text, so 0.2.12b is
    newer than 0.2.12. */
int compareVersions (const juce::String& a, const juce::String& b);
} // namespace quarle::updates
