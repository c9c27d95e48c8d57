#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The program names a VST3 plug-in lists in its unit information, read the way a host's
    program browser and Steinberg's validator read them. JUCE's own host shows programs only
    when there are two or more. */
juce::StringArray vst3ProgramListNames (juce::AudioPluginInstance& instance);
