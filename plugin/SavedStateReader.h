#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace fyrel
{
/** The XML inside a saved state in the framework's binary form, or nullptr when the bytes are
    not one the framework could have written: checked before the framework's parser sees them,
    which would overrun, loop, recurse without end or take quadratic time on crafted input, would
    spell a reference to a number that is no character as bytes that are no UTF-8, and accepts a
    document cut off inside its root's start tag. */
std::unique_ptr<juce::XmlElement> parseSavedState (const void* data, int sizeInBytes);

/** The stored parameter tree in the framework's own form: one entry per parameter id, the first
    one stored, with an id and a finite value. */
juce::ValueTree cleanParameterState (const juce::ValueTree& stored);
} // namespace fyrel
