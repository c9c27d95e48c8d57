#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kivo4::ui
{
/** Sets a parameter to a normalised value as one host gesture: begin, the value with the host
    told, end. For changes made in one step (a menu choice, a key), which hosts record as one
    automation move and one undo step. */
inline void setAsOneGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
} // namespace kivo4::ui
