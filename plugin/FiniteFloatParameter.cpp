/*
 * Turns typed text into a normalised value, and any non-finite number keeps the current value.
 */
#include "plugin/FiniteFloatParameter.h"

#include <cmath>

float FiniteFloatParameter::getValueForText (const juce::String& text) const
{
    const auto plainValue = text.getFloatValue();

    if (! std::isfinite (plainValue))
        return convertTo0to1 (get());

    return convertTo0to1 (plainValue);
}
