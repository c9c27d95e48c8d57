#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The built plug-in as a host loads it: through JUCE's VST3 or LV2 hosting, from a bundle path. */
struct PluginUnderTest
{
    juce::String formatName; // "VST3" or "LV2"
    juce::String path;       // the .vst3 bundle, or the folder holding the .lv2 bundle

    /** A new, prepared instance with the default stereo layout, or nullptr with the reason. */
    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize, juce::String& error) const;

    /** The process-wide settings given on the command line. */
    static PluginUnderTest& current();

    /** Lets go of the plug-in formats; call before JUCE shuts down. */
    void shutDown();

private:
    mutable std::unique_ptr<juce::AudioPluginFormatManager> formats;
    mutable std::unique_ptr<juce::PluginDescription> description; // found once, as a host's scan would

    juce::AudioPluginFormatManager& formatManager() const;
    juce::AudioPluginFormat* findFormat (juce::String& error) const;
    std::unique_ptr<juce::PluginDescription> describe (juce::AudioPluginFormat& format, juce::String& error) const;
};

/** Runs blocks of audio through an instance and returns the output, one channel after the other. */
juce::AudioBuffer<float> processThrough (juce::AudioPluginInstance& instance, const juce::AudioBuffer<float>& input, int blockSize);

/** The host's normalised value for a parameter shown under the given name, or nullptr. */
juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name);
