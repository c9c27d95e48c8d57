#pragma once

#include "plugin/PluginProcessor.h"

#include <cstdint>
#include <vector>

namespace enginetest
{
/** Audio as one vector of samples per channel. */
using Channels = std::vector<std::vector<float>>;

Channels noise (int numChannels, int numSamples, juce::int64 seed, float level = 0.5f);
Channels sine (int numChannels, int numSamples, double hz, double sampleRate, float amplitude);

/** Samples start to end (not included) of every channel. */
Channels slice (const Channels& audio, int start, int end);

/** Puts NaN, +inf and −inf into every channel, one of them every `spacing` samples. */
void sprinkleNonFinite (Channels& audio, int spacing);

/** Where a bit-exact comparison reads its expectation: input delayed by `latency` samples,
    with non-finite samples read as 0 and silence before the start. */
float delayedDry (const Channels& input, int channel, int index, int latency);

std::uint32_t bitsOf (float value);

/** A real processor driven as a host drives it: real parameters, a bus layout, preparation, and
    blocks as large as the host likes. */
struct ProcessorRig
{
    FyrelAudioProcessor processor;

    /** Sets a parameter by its plain value, through the host's notification path. */
    void set (const char* id, float plainValue);

    bool useLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);
    void prepare (double sampleRate, int maximumBlockSize);

    /** Runs the input through in host blocks of `blockSize`, as the host's bypass would when
        `bypassed`; the buffer has as many channels as the layout needs, extra ones holding other
        noise, and the whole buffer is returned. */
    Channels run (const Channels& input, int blockSize, bool bypassed = false);
};
} // namespace enginetest
