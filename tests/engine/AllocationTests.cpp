// This program replaces the global allocation functions, so it must stay a program of its own:
// every allocation made while blocks run on the counting thread is counted.

#include "EngineRig.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>

using fyrel::test::AllocationCounter;
using namespace enginetest;

namespace
{
// Where the counter's own test keeps its blocks, out of the compiler's sight, which would let it
// leave out a pair of allocation and release altogether.
void* volatile kept = nullptr;
} // namespace

TEST (AllocationCounter, SeesBothOperatorNewAndMalloc)
{
    AllocationCounter counter;
    auto* viaNew = new int (3);
    kept = viaNew;
    auto* viaMalloc = std::malloc (64);
    kept = viaMalloc;
    juce::HeapBlock<float> viaFramework (128);
    kept = viaFramework.get();
    counter.pause ([&] { delete viaNew; std::free (viaMalloc); });
    EXPECT_EQ (counter.count(), 3);
}

namespace
{
struct RealtimeCase
{
    double rate;
    int maxBlock;
    juce::AudioChannelSet input, output;
};
} // namespace

TEST (RealtimeSafety, ProcessingAllocatesNothingAfterPreparation)
{
    const RealtimeCase cases[] {
        { 48000.0, 512, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
        { 44100.0, 256, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() },
        { 96000.0, 128, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() },
        { 192000.0, 64, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
    };

    const char* const moving[] { "drive", "tone", "mix", "output", "incal", "auto", "power" };
    juce::Random random (1);
    long blocks = 0;
    long allocated = 0;

    for (const auto& c : cases)
    {
        ProcessorRig rig;
        ASSERT_TRUE (rig.useLayout (c.input, c.output));
        rig.prepare (c.rate, c.maxBlock);

        const auto longest = 4 * c.maxBlock;
        auto source = noise (2, longest, 2, 0.9f);
        sprinkleNonFinite (source, 331);
        juce::AudioBuffer<float> buffer (2, longest);
        juce::MidiBuffer midi;

        AllocationCounter counter;

        for (int n = 0; n <= longest; ++n, ++blocks)
        {
            counter.pause ([&]
                           {
                               // Every parameter moves somewhere new between blocks, as automation does.
                               auto* parameter = rig.processor.parameters.getParameter (moving[random.nextInt (7)]);
                               parameter->setValueNotifyingHost (random.nextFloat());
                               buffer.setSize (rig.processor.getTotalNumInputChannels() == 1 && rig.processor.getTotalNumOutputChannels() == 1 ? 1 : 2,
                                               n, false, false, true);

                               for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                                   buffer.copyFrom (ch, 0, source[static_cast<size_t> (ch)].data(), n);
                           });

            rig.processor.processBlock (buffer, midi);
        }

        allocated += counter.count();
    }

    EXPECT_EQ (blocks, 2049 + 1025 + 513 + 257);
    EXPECT_EQ (allocated, 0) << "over " << blocks << " blocks";
}
