#include "EngineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace enginetest;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

/** A non-finite value standing in for one of the seven host values. */
struct NonFiniteCase
{
    const char* id;
    float fyrel::ParameterValues::*field;
    float value;
};

void PrintTo (const NonFiniteCase& c, std::ostream* os) { *os << c.id << " = " << c.value; }

std::vector<NonFiniteCase> nonFiniteCases()
{
    const std::pair<const char*, float fyrel::ParameterValues::*> fields[] {
        { "drive", &fyrel::ParameterValues::drive }, { "tone", &fyrel::ParameterValues::tone },
        { "mix", &fyrel::ParameterValues::mix },     { "output", &fyrel::ParameterValues::output },
        { "incal", &fyrel::ParameterValues::incal }, { "auto", &fyrel::ParameterValues::autoOn },
        { "power", &fyrel::ParameterValues::power },
    };

    std::vector<NonFiniteCase> cases;

    for (const auto& [id, field] : fields)
        for (const auto value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity() })
            cases.push_back ({ id, field, value });

    return cases;
}

/** Plays noise through an engine, block by block, with the values each block is given. */
Channels playThroughEngine (const Channels& input, const std::function<fyrel::ParameterValues (int block)>& valuesFor)
{
    fyrel::FyrelEngine engine;
    engine.prepare (rate, blockSize);

    Channels output = input;
    juce::AudioBuffer<float> buffer (2, blockSize);
    const auto numSamples = static_cast<int> (input.front().size());

    for (int start = 0, block = 0; start < numSamples; start += blockSize, ++block)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input[static_cast<size_t> (c)].data() + start, blockSize);

        engine.process (buffer, 2, valuesFor (block));

        for (int c = 0; c < 2; ++c)
            std::memcpy (output[static_cast<size_t> (c)].data() + start, buffer.getReadPointer (c), sizeof (float) * blockSize);
    }

    return output;
}

void expectSameBits (const Channels& actual, const Channels& expected)
{
    for (size_t c = 0; c < expected.size(); ++c)
        for (size_t i = 0; i < expected[c].size(); ++i)
            ASSERT_EQ (bitsOf (actual[c][i]), bitsOf (expected[c][i])) << "channel " << c << ", sample " << i;
}

class NonFiniteParameters : public ::testing::TestWithParam<NonFiniteCase>
{
};
} // namespace

TEST_P (NonFiniteParameters, LeaveTheSoundAsTheLastFiniteValueSetIt)
{
    const auto& param = GetParam();
    const auto input = noise (2, 40 * blockSize, 5, 0.7f);

    // Values away from the defaults, so keeping them differs from falling back to a default.
    fyrel::ParameterValues set;
    set.drive = 83.0f;
    set.tone = -4.5f;
    set.mix = 70.0f;
    set.output = -5.0f;
    set.incal = 7.0f;
    set.autoOn = 0.0f;

    auto spoilt = set;
    spoilt.*param.field = param.value;

    // Blocks 10 to 19 carry the non-finite value; the others the finite one.
    const auto expected = playThroughEngine (input, [&] (int) { return set; });
    const auto actual = playThroughEngine (input, [&] (int block) { return block >= 10 && block < 20 ? spoilt : set; });
    expectSameBits (actual, expected);
}

TEST_P (NonFiniteParameters, BeforeAnyFiniteValueTheDefaultHolds)
{
    const auto& param = GetParam();
    const auto input = noise (2, 20 * blockSize, 6, 0.7f);

    fyrel::ParameterValues spoilt;
    spoilt.*param.field = param.value;

    const auto expected = playThroughEngine (input, [] (int) { return fyrel::ParameterValues {}; });
    const auto actual = playThroughEngine (input, [&] (int) { return spoilt; });
    expectSameBits (actual, expected);
}

INSTANTIATE_TEST_SUITE_P (EveryParameter, NonFiniteParameters, ::testing::ValuesIn (nonFiniteCases()));

TEST (HostileInput, NaNFromTheHostReachesNoSampleThroughTheRealParameters)
{
    const auto input = noise (2, 48000, 8, 0.5f);

    for (const auto* id : { "drive", "tone", "mix", "output", "incal", "auto", "power" })
    {
        SCOPED_TRACE (id);
        ProcessorRig reference, spoilt;

        for (auto* rig : { &reference, &spoilt })
        {
            rig->prepare (rate, blockSize);
            rig->set ("drive", 64.0f);
            rig->set ("incal", -3.0f);
            rig->run (slice (input, 0, 4800), blockSize);
        }

        // A host sends NaN as the normalised value, and then a number again.
        auto* parameter = spoilt.processor.parameters.getParameter (id);
        const auto before = parameter->getValue();
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE (std::isnan (spoilt.processor.parameters.getRawParameterValue (id)->load()));

        const auto expectedWhileNaN = reference.run (slice (input, 0, 24000), blockSize);
        const auto whileNaN = spoilt.run (slice (input, 0, 24000), blockSize);
        expectSameBits (whileNaN, expectedWhileNaN);

        parameter->setValueNotifyingHost (before);
        expectSameBits (spoilt.run (slice (input, 24000, 48000), blockSize), reference.run (slice (input, 24000, 48000), blockSize));
    }
}

/** The output and the calibration trim of a processor driven hard by one input. */
struct Played
{
    Channels output;
    std::vector<double> trimDb; // after every tenth of a second
};

Played playHard (const Channels& input)
{
    ProcessorRig rig;
    rig.prepare (rate, blockSize);
    rig.set ("drive", 100.0f);
    rig.set ("incal", 12.0f);
    rig.set ("auto", 0.0f);

    Played played { Channels (2), {} };
    const auto tenth = static_cast<int> (rate / 10);

    for (int start = 0; start < static_cast<int> (input.front().size()); start += tenth)
    {
        const auto out = rig.run (slice (input, start, start + tenth), blockSize);
        played.trimDb.push_back (rig.processor.engine.calibrator.trimDb);

        for (size_t c = 0; c < 2; ++c)
            played.output[c].insert (played.output[c].end(), out[c].begin(), out[c].end());
    }

    return played;
}

double largestGap (const std::vector<double>& a, const std::vector<double>& b, size_t from)
{
    auto gap = 0.0;

    for (auto i = from; i < a.size(); ++i)
        gap = std::max (gap, std::abs (a[i] - b[i]));

    return gap;
}

TEST (HostileInput, OneSampleNearTheFloatLimitLeavesNoGarbageAndNoFallenTrim)
{
    // Twelve seconds of a tone, long enough for the trim to settle, then one sample at each
    // channel's float limit, or instead a tenth of a second of full-scale noise.
    const auto seconds = 24;
    const auto at = static_cast<size_t> (12 * rate);
    const auto clean = sine (2, seconds * static_cast<int> (rate), 440.0, rate, 0.3f);

    auto spiked = clean;
    spiked[0][at] = 3.0e38f;
    spiked[1][at] = -3.0e38f;

    auto loudPassage = clean;
    const auto burst = noise (2, static_cast<int> (rate / 10), 3, 1.0f);

    for (size_t c = 0; c < 2; ++c)
        std::copy (burst[c].begin(), burst[c].end(), loudPassage[c].begin() + static_cast<std::ptrdiff_t> (at));

    const auto withoutSpike = playHard (clean);
    const auto withSpike = playHard (spiked);
    const auto withLoudPassage = playHard (loudPassage);

    // Past the spike's own sample and the few the down-sampler rings for, the output stays
    // within the tone's own level of the output without the spike, and soon close to it.
    ProcessorRig probe;
    probe.prepare (rate, blockSize);
    const auto spikeOut = at + static_cast<size_t> (probe.processor.getLatencySamples());

    for (size_t c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < clean[c].size(); ++i)
        {
            const auto out = withSpike.output[c][i];
            ASSERT_TRUE (std::isfinite (out)) << i;

            const auto gap = std::abs (out - withoutSpike.output[c][i]);

            if (i > spikeOut + 16)
            {
                ASSERT_LE (gap, 0.3f) << "channel " << c << ", " << i - spikeOut << " samples after the spike";
            }

            if (i > spikeOut + static_cast<size_t> (rate / 10))
            {
                ASSERT_LE (gap, 0.03f) << "channel " << c << ", " << i - spikeOut << " samples after the spike";
            }
        }
    }

    // The trim moves no further, and comes back no slower, than after a loud passage.
    const auto spikeTenth = at / static_cast<size_t> (rate / 10);
    EXPECT_LE (largestGap (withSpike.trimDb, withoutSpike.trimDb, spikeTenth),
               largestGap (withLoudPassage.trimDb, withoutSpike.trimDb, spikeTenth));
    EXPECT_LE (largestGap (withSpike.trimDb, withoutSpike.trimDb, spikeTenth + 30),
               largestGap (withLoudPassage.trimDb, withoutSpike.trimDb, spikeTenth + 30));
    EXPECT_LT (largestGap (withSpike.trimDb, withoutSpike.trimDb, spikeTenth + 100), 0.2);
}
