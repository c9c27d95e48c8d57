/*
 * Builds deterministic test audio and drives a real processor the way a host does. The signal
 * helpers return Channels, one vector per channel, which slice cuts and sprinkleNonFinite corrupts
 * in place; delayedDry and bitsOf then give the expected dry sample and its exact bits for
 * comparison. ProcessorRig sets parameters and layout, prepares, and run splits the input into
 * host blocks.
 */
#include "EngineRig.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace enginetest
{
Channels noise (int numChannels, int numSamples, juce::int64 seed, float level)
{
    juce::Random random (seed);
    Channels audio (static_cast<size_t> (numChannels), std::vector<float> (static_cast<size_t> (numSamples)));

    for (auto& channel : audio)
        for (auto& sample : channel)
            sample = level * (2.0f * random.nextFloat() - 1.0f);

    return audio;
}

Channels sine (int numChannels, int numSamples, double hz, double sampleRate, float amplitude)
{
    Channels audio (static_cast<size_t> (numChannels), std::vector<float> (static_cast<size_t> (numSamples)));

    for (auto& channel : audio)
        for (size_t i = 0; i < channel.size(); ++i)
            channel[i] = amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * hz * static_cast<double> (i) / sampleRate));

    return audio;
}

Channels slice (const Channels& audio, int start, int end)
{
    Channels part;

    for (const auto& channel : audio)
        part.emplace_back (channel.begin() + start, channel.begin() + end);

    return part;
}

void sprinkleNonFinite (Channels& audio, int spacing)
{
    const float bad[] { std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity() };
    size_t k = 0;

    for (auto& channel : audio)
        for (size_t i = static_cast<size_t> (spacing) / 2 + k; i < channel.size(); i += static_cast<size_t> (spacing))
            channel[i] = bad[k++ % 3];
}

float delayedDry (const Channels& input, int channel, int index, int latency)
{
    const auto source = index - latency;

    // The first `latency` output samples have no input behind them and read as silence.
    if (source < 0)
        return 0.0f;

    const auto x = input[static_cast<size_t> (channel)][static_cast<size_t> (source)];
    return std::isfinite (x) ? x : 0.0f;
}

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    // Comparing raw bits tells +0 from −0 and lets identical NaN patterns match, which == would
    // not.
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

void ProcessorRig::set (const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    // The plain value is mapped to the parameter's 0..1 range before the host notification.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

bool ProcessorRig::useLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    // Returns whether the processor accepted the layout.
    return processor.setBusesLayout (layout);
}

void ProcessorRig::prepare (double sampleRate, int maximumBlockSize)
{
    // The rate and block size are recorded before prepareToPlay so the processor's own getters
    // agree with the preparation.
    processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor.prepareToPlay (sampleRate, maximumBlockSize);
}

Channels ProcessorRig::run (const Channels& input, int blockSize, bool bypassed)
{
    // A mono-in, stereo-out layout fed one channel gets a two-channel buffer, its second channel
    // taken from the filler noise.
    const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels(),
                                         static_cast<int> (input.size()));
    const auto numSamples = static_cast<int> (input.front().size());
    // Seed 99 makes the filler identical on every call, so two rigs fed the same input see the
    // same extra channels.
    const auto filler = noise (numChannels, numSamples, 99, 0.25f);

    Channels output (static_cast<size_t> (numChannels), std::vector<float> (static_cast<size_t> (numSamples)));
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, numSamples - start);
        // The last block may be shorter: 24000 samples in blocks of 512 give 46 full blocks and
        // one of 448; the buffer shrinks without reallocating.
        buffer.setSize (numChannels, n, false, false, true);

        for (int c = 0; c < numChannels; ++c)
        {
            const auto& source = c < static_cast<int> (input.size()) ? input[static_cast<size_t> (c)] : filler[static_cast<size_t> (c)];
            buffer.copyFrom (c, 0, source.data() + start, n);
        }

        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);

        for (int c = 0; c < numChannels; ++c)
            std::memcpy (output[static_cast<size_t> (c)].data() + start, buffer.getReadPointer (c), static_cast<size_t> (n) * sizeof (float));
    }

    return output;
}
} // namespace enginetest
