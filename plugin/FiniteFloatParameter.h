#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A float parameter whose text conversion takes finite numbers only. The framework's own
    would read "nan" or "inf" typed into a host's parameter field as a value; here such text
    leaves the parameter where it is, as the window's value box does. */
class FiniteFloatParameter : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;

private:
    float getValueForText (const juce::String& text) const override;
};
