#include "EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;

namespace
{
constexpr double rate = 48000.0;

/** Two low tones: nothing above 1 kHz, so whatever a move leaves above 8 kHz is its click. */
Channels lowTones (int numSamples)
{
    auto low = sine (2, numSamples, 110.0, rate, 0.35f);
    const auto mid = sine (2, numSamples, 440.0, rate, 0.25f);

    for (size_t c = 0; c < low.size(); ++c)
        for (size_t i = 0; i < low[c].size(); ++i)
            low[c][i] += mid[c][i];

    return low;
}

/** The loudest RMS, in dBFS over 64-sample windows, of what a channel holds above 8 kHz. */
double loudestAbove8kHz (const std::vector<float>& channel, size_t from)
{
    // Eight poles of high-pass put the low tones some 150 dB down.
    std::array<juce::IIRFilter, 4> highPass;

    for (auto& f : highPass)
        f.setCoefficients (juce::IIRCoefficients::makeHighPass (rate, 8000.0, 0.707));

    auto loudest = 0.0, sum = 0.0;
    int inWindow = 0;

    for (size_t i = 0; i < channel.size(); ++i)
    {
        auto x = channel[i];

        for (auto& f : highPass)
            x = f.processSingleSampleRaw (x);

        if (i < from)
            continue;

        sum += static_cast<double> (x) * static_cast<double> (x);

        if (++inWindow == 64)
        {
            loudest = std::max (loudest, std::sqrt (sum / 64.0));
            sum = 0.0;
            inWindow = 0;
        }
    }

    return 20.0 * std::log10 (loudest + 1.0e-20);
}

/** What a move of one parameter at Drive 0 leaves above 8 kHz, at a host block size: a jump at
    once, or, over `sweepSeconds`, a host's automation reaching it a block at a time. */
double clickOfAMove (const char* id, float from, float to, int blockSize, double sweepSeconds = 0.0)
{
    ProcessorRig rig;
    rig.prepare (rate, blockSize);
    rig.set ("drive", 0.0f);
    rig.set ("auto", 0.0f);
    rig.set (id, from);

    const auto numSamples = static_cast<int> (rate * (1.0 + sweepSeconds));
    const auto input = lowTones (numSamples);
    const auto settle = static_cast<int> (rate / 2);
    Channels output (2);

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto progress = sweepSeconds > 0.0 ? (start - settle) / (sweepSeconds * rate) : (start >= settle ? 1.0 : 0.0);
        rig.set (id, from + (to - from) * static_cast<float> (juce::jlimit (0.0, 1.0, progress)));

        const auto out = rig.run (slice (input, start, std::min (start + blockSize, numSamples)), blockSize);
        output[0].insert (output[0].end(), out[0].begin(), out[0].end());
    }

    return loudestAbove8kHz (output[0], static_cast<size_t> (settle / 2));
}
} // namespace

TEST (CleanSound, ToneMovesAreAsCleanAsOutputMoves)
{
    // The low tones alone leave some 150 dB below full scale above 8 kHz; a 24 dB Output jump
    // leaves about 95, and even gains worked out afresh on every sample leave a 12 dB Tone jump
    // a few decibels above that, from the shape of the ramp itself.
    for (const auto blockSize : { 64, 512, 4096, 8192 })
    {
        SCOPED_TRACE (blockSize);
        const auto outputJump = clickOfAMove ("output", -12.0f, 12.0f, blockSize);
        EXPECT_LT (clickOfAMove ("mix", 100.0f, 100.0f, blockSize), outputJump - 40.0);

        EXPECT_LE (clickOfAMove ("tone", 6.0f, -6.0f, blockSize), outputJump + 6.0);
        EXPECT_LE (clickOfAMove ("tone", -6.0f, 6.0f, blockSize), outputJump + 6.0);
        EXPECT_LE (clickOfAMove ("tone", -6.0f, 6.0f, blockSize, 2.0), outputJump + 6.0);
        EXPECT_LE (clickOfAMove ("tone", 0.0f, 3.0f, blockSize), outputJump + 6.0);
    }
}

namespace
{
/** The DC of the output, in dBFS, once a 100 Hz sine at −6 dBFS has played for a while. */
double dcAtDrive (float drive)
{
    ProcessorRig rig;
    rig.prepare (rate, 512);
    rig.set ("drive", drive);

    const auto numSamples = static_cast<int> (3 * rate);
    const auto output = rig.run (sine (2, numSamples, 100.0, rate, 0.5f), 512);

    // The last second is a whole number of the sine's periods, so the tone itself averages out.
    auto sum = 0.0;
    const auto from = numSamples - static_cast<int> (rate);

    for (auto i = static_cast<size_t> (from); i < output[0].size(); ++i)
        sum += static_cast<double> (output[0][i]);

    return 20.0 * std::log10 (std::abs (sum / rate) + 1.0e-20);
}
} // namespace

TEST (CleanSound, NoDcAtAnyDrive)
{
    for (const auto drive : { 10.0f, 40.0f, 55.0f, 70.0f, 80.0f, 90.0f, 100.0f })
        EXPECT_LT (dcAtDrive (drive), -90.0) << "drive " << drive;
}

TEST (CleanSound, HostBypassDelaysTheInputByTheLatencyAndReturnsWithoutAJump)
{
    const auto blockSize = 480;
    const auto input = noise (2, static_cast<int> (rate), 12, 0.6f);
    ProcessorRig bypassed, reference;

    for (auto* rig : { &bypassed, &reference })
    {
        rig->prepare (rate, blockSize);
        rig->set ("drive", 85.0f);
        rig->set ("tone", 3.0f);
        rig->set ("output", 4.0f);
        rig->run (slice (input, 0, 4800), blockSize);
    }

    // From its first sample, a bypassed block is the input `latency` samples earlier.
    const auto latency = bypassed.processor.getLatencySamples();
    const auto whileBypassed = bypassed.run (slice (input, 4800, 24000), blockSize, true);
    reference.run (slice (input, 4800, 24000), blockSize);

    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < whileBypassed[c].size(); ++i)
            ASSERT_EQ (bitsOf (whileBypassed[c][i]), bitsOf (delayedDry (input, static_cast<int> (c), 4800 + static_cast<int> (i), latency)))
                << "channel " << c << ", sample " << i;

    // Back from the bypass the wet signal fades in over the POWER ramp, from an engine that
    // kept running: once the ramp is over, every bit is as if there had been no bypass.
    const auto after = bypassed.run (slice (input, 24000, 48000), blockSize);
    const auto expected = reference.run (slice (input, 24000, 48000), blockSize);
    const auto rampEnd = static_cast<size_t> (0.015 * rate);

    for (size_t c = 0; c < 2; ++c)
    {
        const auto dry = delayedDry (input, static_cast<int> (c), 24000, latency);
        EXPECT_LT (std::abs (after[c][0] - dry), 0.01f * std::abs (expected[c][0] - dry) + 1.0e-6f);

        for (auto i = rampEnd; i < after[c].size(); ++i)
            ASSERT_EQ (bitsOf (after[c][i]), bitsOf (expected[c][i])) << "channel " << c << ", sample " << i;
    }
}
