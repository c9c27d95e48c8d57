/*
 * Drives the processor end to end through ProcessorRig, which sets parameters by id and feeds
 * channel vectors in host blocks of a chosen size. Most checks compare bit patterns with `bitsOf`
 * against `delayedDry`, the input shifted by the reported latency, so every one of them depends on
 * that latency being exact. Several settings must pass the input through unchanged. The tests also
 * cover how long host blocks are split, the mix and output formula, mono input and channels beyond
 * the second, and the published meters (peak holds and residual ratio). The rest cover non-finite
 * and near-limit input, a block before any preparation, the AUTO compensation gain and the TONE
 * tilt.
 */
#include "EngineRig.h"
#include "engine/AutoCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;

namespace
{
struct Setting
{
    // A parameter id as `rig.set` takes it.
    const char* id;
    float value;
};

/** A setting that must pass the input through bit for bit, delayed by the reported latency. */
struct TransparentCase
{
    const char* name;
    std::vector<Setting> settings;
    double rate;
    int blockSize;
    bool monoInput;
    // Counted in tenths of a second from the setting change; output before then is not compared.
    int settleTenths = 1; // after the change, before the output must be exact
};

void PrintTo (const TransparentCase& c, std::ostream* os) { *os << c.name; }

class TransparentPaths : public ::testing::TestWithParam<TransparentCase>
{
};

// Every other control is pushed far from neutral, so exact dry output proves that POWER at 0 lets
// none of them be heard, the output gain included.
const std::vector<Setting> powerOff { { "drive", 100.0f }, { "tone", 6.0f }, { "mix", 40.0f }, { "output", 12.0f }, { "incal", -7.0f }, { "power", 0.0f } };
// Output is held at 0 dB because the output gain scales the dry/wet blend too, so mix 0 alone
// would not give the bare dry signal.
const std::vector<Setting> mixZero { { "drive", 90.0f }, { "tone", -4.0f }, { "mix", 0.0f }, { "output", 0.0f } };
// Drive 0 must be exact even with an input calibration of 9 and the mix at full wet.
const std::vector<Setting> driveZero { { "drive", 0.0f }, { "tone", 0.0f }, { "mix", 100.0f }, { "auto", 0.0f }, { "output", 0.0f }, { "incal", 9.0f } };

// Block sizes such as 100, 333 and 1000 do not line up with the oversampler's or the engine's
// internal sizes, so split blocks are exercised too.
const TransparentCase transparentCases[] {
    { "PowerOff48k", powerOff, 48000.0, 512, false },
    { "PowerOff44k1Mono", powerOff, 44100.0, 100, true },
    { "PowerOff96k", powerOff, 96000.0, 64, false },
    { "PowerOff192k", powerOff, 192000.0, 1000, false },
    { "MixZero48k", mixZero, 48000.0, 256, false },
    { "MixZero96kMono", mixZero, 96000.0, 333, true },
    // The residual's DC blocker forgets its last few hertz of memory within half a second.
    { "DriveZero48k", driveZero, 48000.0, 512, false, 5 },
    { "DriveZero176k4", driveZero, 176400.0, 128, false, 5 },
};
} // namespace

TEST_P (TransparentPaths, OutputIsTheInputDelayedByTheLatencyBitForBit)
{
    const auto& param = GetParam();
    ProcessorRig rig;

    if (param.monoInput)
    {
        ASSERT_TRUE (rig.useLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    }

    rig.prepare (param.rate, param.blockSize);

    // A tenth of a second at the defaults, then the setting; its ramps end within the next tenth.
    const auto tenth = static_cast<int> (param.rate / 10.0);
    // One tenth at the defaults, the settle tenths, then three tenths that are compared. At 48 kHz
    // with one settle tenth that is 24000 samples, of which the last 14400 are checked.
    const auto numSamples = (param.settleTenths + 4) * tenth;
    auto input = noise (param.monoInput ? 1 : 2, numSamples, 11, 0.9f);
    // The input carries non-finite samples as well, and the expectation for them also comes from
    // `delayedDry`.
    sprinkleNonFinite (input, 97);

    rig.run (slice (input, 0, tenth), param.blockSize);

    for (const auto& s : param.settings)
        rig.set (s.id, s.value);

    const auto output = rig.run (slice (input, tenth, numSamples), param.blockSize);
    const auto latency = rig.processor.getLatencySamples();
    ASSERT_EQ (output.size(), 2u);

    for (size_t c = 0; c < output.size(); ++c)
    {
        // With mono input both output channels are compared against the single input channel.
        const auto source = param.monoInput ? 0 : static_cast<int> (c);

        for (auto i = static_cast<size_t> (param.settleTenths * tenth); i < output[c].size(); ++i)
        {
            // The output starts one tenth into the input, so the output index is shifted back to
            // an input index.
            const auto n = tenth + static_cast<int> (i);
            const auto expected = delayedDry (input, source, n, latency);
            ASSERT_EQ (bitsOf (output[c][i]), bitsOf (expected)) << "channel " << c << " sample " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Settings, TransparentPaths, ::testing::ValuesIn (transparentCases),
                          [] (const ::testing::TestParamInfo<TransparentCase>& testCase) { return std::string (testCase.param.name); });

//==============================================================================
namespace
{
struct Processing : ::testing::Test
{
    ProcessorRig rig;

    void SetUp() override { rig.prepare (48000.0, 256); }

    // Exchanging with −1 reads the hold and rearms it. An unprepared processor reports −1 as well,
    // as the last test shows, so −1 means nothing has been published.
    float takeInputPeak() { return rig.processor.inputPeakHold.exchange (-1.0f); }
    float takeOutputPeak() { return rig.processor.outputPeakHold.exchange (-1.0f); }
};

double rms (const std::vector<float>& samples, size_t from)
{
    auto sum = 0.0;

    for (auto i = from; i < samples.size(); ++i)
        sum += static_cast<double> (samples[i]) * static_cast<double> (samples[i]);

    // The stretch must not be empty: with `from` equal to the size this divides by zero.
    return std::sqrt (sum / static_cast<double> (samples.size() - from));
}
} // namespace

TEST_F (Processing, LongHostBlocksSoundLikeBlocksOfTheLargestPreparedSize)
{
    ProcessorRig other;
    other.prepare (48000.0, 256);

    for (auto* r : { &rig, &other })
    {
        r->set ("drive", 73.0f);
        r->set ("tone", -2.0f);
        r->set ("mix", 80.0f);
        r->set ("output", -3.0f);
    }

    const auto input = noise (2, 6000, 5, 0.7f);

    // Both settle their ramps first, so the chunk boundaries are the only difference.
    rig.run (slice (input, 0, 4800), 256);
    other.run (slice (input, 0, 4800), 256);

    // The holds are rearmed so that the peaks below cover only the compared 1200 samples.
    for (auto* r : { &rig, &other })
        r->processor.inputPeakHold = r->processor.outputPeakHold = -1.0f;

    const auto whole = rig.run (slice (input, 4800, 6000), 1200);  // one block: 256, 256, 256, 256, 176
    const auto pieces = other.run (slice (input, 4800, 6000), 256); // five host blocks of the same sizes

    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < 1200; ++i)
            ASSERT_EQ (bitsOf (whole[c][i]), bitsOf (pieces[c][i])) << "channel " << c << " sample " << i;

    auto dryPeak = 0.0f;

    for (int c = 0; c < 2; ++c)
        for (int n = 4800; n < 6000; ++n)
            dryPeak = std::max (dryPeak, std::abs (delayedDry (input, c, n, rig.processor.getLatencySamples())));

    // Exact equality: the published input peak is the largest absolute delayed dry sample,
    // unchanged.
    EXPECT_EQ (rig.processor.inputPeakHold.load(), dryPeak);
    EXPECT_EQ (other.processor.inputPeakHold.load(), dryPeak);
    EXPECT_EQ (rig.processor.outputPeakHold.load(), other.processor.outputPeakHold.load());
}

TEST_F (Processing, MixBlendsDryWithWetAndOutputScalesTheBlend)
{
    ProcessorRig wetOnly;
    wetOnly.prepare (48000.0, 256);

    for (auto* r : { &rig, &wetOnly })
        r->set ("drive", 80.0f);

    rig.set ("mix", 35.0f);
    rig.set ("output", -4.5f);

    const auto input = noise (2, 9600, 17, 0.6f);
    const auto blended = rig.run (input, 256);
    // This rig keeps the default mix and output, so its output stands for the wet signal of the
    // blend.
    const auto wet = wetOnly.run (input, 256);

    const auto mix = rig.processor.engine.mixSmooth.getTargetValue();
    const auto gain = rig.processor.engine.outputSmooth.getTargetValue();
    // −4.5 dB is about 0.596 in linear gain.
    EXPECT_NEAR (gain, std::pow (10.0f, -4.5f / 20.0f), 1.0e-6f);
    const auto latency = rig.processor.getLatencySamples();

    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 4800; i < input[c].size(); ++i)
        {
            const auto dry = delayedDry (input, static_cast<int> (c), static_cast<int> (i), latency);
            // The comparison is bit for bit, so this expression must use the same float operations
            // in the same order as the engine. Samples before 4800 are skipped while the mix and
            // output ramps run.
            ASSERT_EQ (bitsOf (blended[c][i]), bitsOf ((dry + mix * (wet[c][i] - dry)) * gain)) << i;
        }
}

TEST_F (Processing, MonoInputFeedsBothOutputsAsAMonoInstanceWouldProcessIt)
{
    ProcessorRig stereoOut, monoOut;
    ASSERT_TRUE (stereoOut.useLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
    ASSERT_TRUE (monoOut.useLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono()));

    for (auto* r : { &stereoOut, &monoOut })
    {
        r->prepare (44100.0, 300);
        r->set ("drive", 64.0f);
        r->set ("tone", 3.0f);
    }

    const auto input = noise (1, 9000, 21, 0.8f);
    const auto spread = stereoOut.run (input, 300);
    const auto single = monoOut.run (input, 300);

    ASSERT_EQ (spread.size(), 2u);
    ASSERT_EQ (single.size(), 1u);

    for (size_t i = 0; i < spread[0].size(); ++i)
    {
        // Both stereo outputs must match each other and the mono-out instance exactly.
        ASSERT_EQ (bitsOf (spread[0][i]), bitsOf (spread[1][i])) << i;
        ASSERT_EQ (bitsOf (spread[0][i]), bitsOf (single[0][i])) << i;
    }
}

TEST_F (Processing, ChannelsBeyondTheSecondAreLeftAloneButCountInTheOutputPeak)
{
    rig.set ("drive", 100.0f);
    auto input = noise (4, 256, 4, 0.5f);
    juce::AudioBuffer<float> buffer (4, 256);

    for (int c = 0; c < 4; ++c)
        buffer.copyFrom (c, 0, input[static_cast<size_t> (c)].data(), 256);

    buffer.setSample (3, 100, -7.5f);
    juce::MidiBuffer midi;
    rig.processor.processBlock (buffer, midi);

    // The spike is also written into the reference copy, so channels 2 and 3 are expected back
    // exactly as they went in.
    input[3][100] = -7.5f;

    for (int c = 2; c < 4; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (bitsOf (buffer.getSample (c, i)), bitsOf (input[static_cast<size_t> (c)][static_cast<size_t> (i)]));

    // The output peak is an absolute value, so −7.5 on channel 3 reads 7.5, and the driven
    // channels 0 and 1 must stay below it.
    EXPECT_EQ (takeOutputPeak(), 7.5f);
}

TEST_F (Processing, AnEmptyBlockPublishesZeroPeaksAndRatio)
{
    rig.set ("drive", 100.0f);
    rig.run (noise (2, 4800, 6, 0.9f), 256);
    // A non-zero ratio has to be published first, so that the empty block is seen to clear it.
    ASSERT_GT (rig.processor.residualRatio.load(), 0.0f);
    takeInputPeak();
    takeOutputPeak();

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    rig.processor.processBlock (empty, midi);

    // An empty block publishes zeros, which differs from the −1 that an unprepared processor
    // leaves.
    EXPECT_EQ (takeInputPeak(), 0.0f);
    EXPECT_EQ (takeOutputPeak(), 0.0f);
    EXPECT_EQ (rig.processor.residualRatio.load(), 0.0f);
}

TEST_F (Processing, NonFiniteInputNeverReachesTheOutput)
{
    auto input = noise (2, 48000, 12, 1.0f);
    sprinkleNonFinite (input, 5);
    // Four quarters of 12000 samples each swing the drive, tone and calibration between extremes.
    // The host blocks of 199 samples line up with neither the quarters nor the prepared size.
    const float drives[] { 100.0f, 0.0f, 60.0f, 100.0f };

    for (int part = 0; part < 4; ++part)
    {
        rig.set ("drive", drives[part]);
        rig.set ("tone", part % 2 == 0 ? 6.0f : -6.0f);
        rig.set ("incal", part % 2 == 0 ? 12.0f : -12.0f);
        rig.set ("output", 12.0f);
        const auto output = rig.run (slice (input, part * 12000, (part + 1) * 12000), 199);

        for (const auto& channel : output)
            for (const auto s : channel)
                ASSERT_TRUE (std::isfinite (s));
    }

    EXPECT_TRUE (std::isfinite (rig.processor.residualRatio.load()));
    EXPECT_TRUE (std::isfinite (takeInputPeak()));
}

TEST_F (Processing, ASampleNearTheFloatLimitCannotTurnTheEngineIntoNaN)
{
    rig.set ("drive", 100.0f);
    rig.set ("incal", 12.0f);
    rig.set ("auto", 0.0f);

    auto input = sine (2, 96000, 440.0, 48000.0, 0.3f);
    // 3.0e38 is close to the largest float, about 3.4e38, so any gain above about 1.13 applied to
    // it would overflow to infinity.
    input[0][4000] = 3.0e38f;
    input[1][4000] = -3.0e38f;
    const auto output = rig.run (input, 256);

    for (const auto& channel : output)
        for (size_t i = 0; i < channel.size(); ++i)
            ASSERT_TRUE (std::isfinite (channel[i])) << i;

    EXPECT_TRUE (std::isfinite (rig.processor.residualRatio.load()));
}

TEST (ProcessingUnprepared, ABlockBeforeTheFirstPreparationPassesUntouchedAndPublishesNothing)
{
    FyrelAudioProcessor processor;
    const auto input = noise (2, 512, 2, 0.9f);
    juce::AudioBuffer<float> buffer (2, 512);

    for (int c = 0; c < 2; ++c)
        buffer.copyFrom (c, 0, input[static_cast<size_t> (c)].data(), 512);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (bitsOf (buffer.getSample (c, i)), bitsOf (input[static_cast<size_t> (c)][static_cast<size_t> (i)]));

    // With no preparation the meters keep their starting values of −1, −1 and 0.
    EXPECT_EQ (processor.inputPeakHold.load(), -1.0f);
    EXPECT_EQ (processor.outputPeakHold.load(), -1.0f);
    EXPECT_EQ (processor.residualRatio.load(), 0.0f);
}

TEST_F (Processing, InputPeakFollowsTheDrySignalTheOutputIsAlignedWith)
{
    const auto latency = rig.processor.getLatencySamples();
    // The check needs a latency of at least one sample, so that a click on the last sample of the
    // first block shows up in the second block's input peak.
    ASSERT_GE (latency, 1);

    Channels click (2, std::vector<float> (256, 0.0f));
    click[1][255] = -0.8f;

    rig.run (click, 256);
    EXPECT_EQ (takeInputPeak(), 0.0f);

    rig.run (Channels (2, std::vector<float> (256, 0.0f)), 256);
    EXPECT_EQ (takeInputPeak(), 0.8f);
}

TEST_F (Processing, ResidualRatioIsTheAddedSaturationOverTheDrySignal)
{
    rig.set ("drive", 100.0f);
    rig.set ("auto", 0.0f);
    rig.set ("incal", 0.0f);

    const auto input = sine (2, 24000, 220.0, 48000.0, 0.7f);
    // 19200 samples at 4800 per block let the ramps and the calibration settle before the measured
    // block.
    rig.run (slice (input, 0, 19200), 4800);
    const auto output = rig.run (slice (input, 19200, 24000), 4800);

    // With mix 100 %, no tone and no trim the output is the dry signal plus the residual.
    auto added = 0.0, dry = 0.0;
    const auto latency = rig.processor.getLatencySamples();

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4800; ++i)
        {
            const auto d = static_cast<double> (delayedDry (input, c, 19200 + i, latency));
            const auto r = static_cast<double> (output[static_cast<size_t> (c)][static_cast<size_t> (i)]) - d;
            added += r * r;
            dry += d * d;
        }

    // The expected ratio is the root of the residual energy over the dry energy, summed over both
    // channels of the last block.
    const auto ratio = rig.processor.residualRatio.load();
    EXPECT_GT (ratio, 0.01f);
    EXPECT_NEAR (ratio, std::sqrt (added / dry), 1.0e-4);

    // Once POWER has faded out, nothing of the residual is heard.
    rig.set ("power", 0.0f);
    rig.run (slice (input, 0, 4800), 4800);
    // The first block after POWER goes to 0 still carries part of the residual while its ramp
    // runs. The ratio reaches 0 only in the next block.
    EXPECT_GT (rig.processor.residualRatio.load(), 0.0f);
    rig.run (slice (input, 0, 4800), 4800);
    EXPECT_EQ (rig.processor.residualRatio.load(), 0.0f);
}

//==============================================================================
namespace
{
struct AutoCase
{
    // The compensation gain the curve is expected to give at this drive, in dB.
    float drive;
    double liftDb;
};

void PrintTo (const AutoCase& c, std::ostream* os) { *os << "drive " << c.drive << " %"; }

class AutoCompensation : public ::testing::TestWithParam<AutoCase>
{
};

// Drive 100 % is lifted by 1.11 dB, 20 and 30 % are lowered by 0.01 dB, and 0, 10 and 40 % get no
// change.
const AutoCase autoCases[] { { 100.0f, 1.11 }, { 30.0f, -0.01 }, { 20.0f, -0.01 }, { 40.0f, 0.0 }, { 10.0f, 0.0 }, { 0.0f, 0.0 } };
} // namespace

TEST_P (AutoCompensation, AutoScalesTheWetSignalByTheCurveAtTheDrive)
{
    const auto [drive, liftDb] = GetParam();
    ProcessorRig on, off;

    for (auto* r : { &on, &off })
    {
        r->prepare (48000.0, 512);
        r->set ("drive", drive);
    }

    off.set ("auto", 0.0f);

    const auto input = noise (2, 14400, 31, 0.6f);
    const auto lifted = on.run (input, 512);
    const auto plain = off.run (input, 512);

    // The curve takes the drive as a fraction, so 30 % becomes 0.3.
    const auto gain = fyrel::AutoCurve::compensationGainAt (drive / 100.0f);
    EXPECT_NEAR (20.0 * std::log10 (static_cast<double> (gain)), liftDb, 1.0e-6);

    // AUTO touches nothing upstream, so once both ramps are over the only difference is the gain.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 4800; i < input[c].size(); ++i)
            ASSERT_EQ (bitsOf (lifted[c][i]), bitsOf (plain[c][i] * gain)) << i;
}

INSTANTIATE_TEST_SUITE_P (Drives, AutoCompensation, ::testing::ValuesIn (autoCases));

TEST_F (Processing, ToneTiltsAroundEightHundredHertz)
{
    struct Case
    {
        float tone;
        double hz;
        double expectedGain;
        double tolerance;
    };

    // A one-pole split is gentle: 16 kHz still carries a little of the low side's gain.
    const Case cases[] {
        { 6.0f, 50.0, 0.5, 0.02 }, { 6.0f, 16000.0, 2.0, 0.1 },
        { -6.0f, 50.0, 2.0, 0.08 }, { -6.0f, 16000.0, 0.5, 0.1 },
    };

    for (const auto& c : cases)
    {
        ProcessorRig r;
        r.prepare (48000.0, 512);
        r.set ("drive", 0.0f);
        r.set ("auto", 0.0f);
        r.set ("tone", c.tone);

        // One second of a sine. The RMS below uses only the second half, so the filter has settled
        // before it is measured.
        const auto input = sine (2, 48000, c.hz, 48000.0, 0.25f);
        const auto output = r.run (input, 512);
        // A gain of 0.5 or 2.0 is about ∓6 dB, the full TONE setting, measured on channel 0.
        EXPECT_NEAR (rms (output[0], 24000) / rms (input[0], 24000), c.expectedGain, c.tolerance) << c.tone << " dB at " << c.hz << " Hz";
    }
}
