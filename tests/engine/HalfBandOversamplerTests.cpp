#include "engine/HalfBandOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cstring>

// The engine's oversampler against the framework's, side by side on the same input: every
// oversampled sample and every output sample must carry the same bits, through every kind of
// input, block size, channel count and reset.

namespace
{
constexpr int maxBlock = 512;

enum class Input
{
    noise,
    silence,
    denormals,
    huge,
    nonFinite,
};

/** A block of one kind of input; the sample index keeps each block different. */
float sampleOf (Input kind, juce::Random& random)
{
    switch (kind)
    {
        case Input::noise: return random.nextFloat() * 2.0f - 1.0f;
        case Input::silence: return 0.0f;
        case Input::denormals: return (random.nextBool() ? 1.0f : -1.0f) * std::numeric_limits<float>::denorm_min() * (float) random.nextInt (1000);
        case Input::huge: return (random.nextBool() ? 1.0f : -1.0f) * std::numeric_limits<float>::max() * random.nextFloat();
        case Input::nonFinite:
        {
            const float choices[] { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 0.25f, -0.5f };
            return choices[random.nextInt (6)];
        }
    }

    return 0.0f;
}

/** What the engine does to the oversampled signal between the two halves: any change will do,
    as long as both oversamplers get the same one. */
void shapeInPlace (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = samples[i] * 0.75f - samples[i] * std::abs (samples[i]) * 0.125f;
}

/** Every sample carries the same bits, except that any NaN matches any NaN: when two NaNs meet
    in an addition, which one passes on is down to the compiler's order of the operands, and
    no NaN means anything another does not. */
::testing::AssertionResult sameBits (const float* expected, const float* actual, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        if (std::memcmp (expected + i, actual + i, sizeof (float)) != 0 && ! (std::isnan (expected[i]) && std::isnan (actual[i])))
            return ::testing::AssertionFailure() << "sample " << i << ": " << expected[i] << " against " << actual[i];

    return ::testing::AssertionSuccess();
}
} // namespace

TEST (HalfBandOversampler, GivesTheFrameworksOutputBitForBit)
{
    const Input kinds[] { Input::noise, Input::silence, Input::denormals, Input::noise, Input::huge, Input::noise, Input::nonFinite, Input::noise };

    for (int order = 0; order <= 2; ++order)
    {
        juce::dsp::Oversampling<float> framework (2, static_cast<size_t> (order), juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        framework.initProcessing (maxBlock);
        fyrel::HalfBandOversampler ours;
        ours.prepare (order, maxBlock);

        EXPECT_EQ (ours.getLatencyInSamples(), framework.getLatencyInSamples()) << order;
        EXPECT_EQ ((size_t) ours.getOversamplingFactor(), framework.getOversamplingFactor()) << order;

        juce::Random random (4242 + order);
        juce::AudioBuffer<float> theirs (2, maxBlock), mine (2, maxBlock);
        int blocks = 0;

        for (int round = 0; round < 3; ++round)
        {
            for (const auto kind : kinds)
            {
                // Runs of blocks of every size up to the largest, in one channel or two.
                for (int run = 0; run < 64; ++run, ++blocks)
                {
                    const auto numSamples = run == 0 ? maxBlock : (run == 1 ? 1 : 1 + random.nextInt (maxBlock));
                    const auto numChannels = random.nextInt (4) == 0 ? 1 : 2;

                    for (int c = 0; c < 2; ++c)
                        for (int i = 0; i < numSamples; ++i)
                            theirs.setSample (c, i, sampleOf (kind, random));

                    for (int c = 0; c < 2; ++c)
                        mine.copyFrom (c, 0, theirs, c, 0, numSamples);

                    auto block = juce::dsp::AudioBlock<float> (theirs).getSubsetChannelBlock (0, (size_t) numChannels).getSubBlock (0, (size_t) numSamples);
                    const auto theirUp = framework.processSamplesUp (block);
                    const auto myUp = ours.processSamplesUp (mine.getArrayOfWritePointers(), numChannels, numSamples);
                    const auto upSamples = numSamples << order;

                    for (int c = 0; c < numChannels; ++c)
                    {
                        ASSERT_TRUE (sameBits (theirUp.getChannelPointer ((size_t) c), myUp[c], upSamples))
                            << "up, order " << order << ", block " << blocks << ", channel " << c << " of " << numChannels;
                        shapeInPlace (theirUp.getChannelPointer ((size_t) c), upSamples);
                        shapeInPlace (myUp[c], upSamples);
                    }

                    framework.processSamplesDown (block);
                    ours.processSamplesDown (mine.getArrayOfWritePointers(), numChannels, numSamples);

                    for (int c = 0; c < numChannels; ++c)
                        ASSERT_TRUE (sameBits (theirs.getReadPointer (c), mine.getReadPointer (c), numSamples))
                            << "down, order " << order << ", block " << blocks << ", channel " << c << " of " << numChannels;
                }
            }

            framework.reset();
            ours.reset();
        }
    }
}
