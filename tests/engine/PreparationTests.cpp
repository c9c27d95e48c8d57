/*
 * Checks what preparation sets up by reading the engine's members right after `prepare`, either
 * through a ProcessorRig or on a bare FyrelEngine. The rate decides the oversampling order, and
 * the order decides the latency and the four fractional-delay taps that line the dry path up with
 * it. The block size sets the minimum work size and the ring size. Unusable rates fall back to 48
 * kHz, and the emphasis, tilt, loudness-weighting and smoother settings come out of the rate. The
 * last two tests show what a second `prepare` keeps at the same rate and what it clears at a new
 * one.
 */
#include "EngineRig.h"
#include "engine/FyrelEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace enginetest;

namespace
{
// One host rate and the oversampling order the engine must choose for it.
struct RateCase
{
    double rate;
    int order;
};

class OversamplingByRate : public ::testing::TestWithParam<RateCase>
{
};

// In every case the oversampled rate lands between 176.4 and 200 kHz, for example 44.1 kHz × 4 =
// 176.4 kHz, 100 kHz × 2 = 200 kHz and 192 kHz × 1.
const RateCase rateCases[] {
    { 44100.0, 2 }, { 48000.0, 2 }, { 50000.0, 2 }, { 88200.0, 1 },
    { 96000.0, 1 }, { 100000.0, 1 }, { 176400.0, 0 }, { 192000.0, 0 },
};
} // namespace

TEST_P (OversamplingByRate, OrderLatencyAndAlignmentFollowTheRate)
{
    const auto [rate, order] = GetParam();
    ProcessorRig rig;
    rig.prepare (rate, 512);
    const auto& engine = rig.processor.engine;

    EXPECT_EQ (engine.osOrder, order);
    // The factor is two to the order, so order 2 gives 4.
    EXPECT_EQ (engine.osFactor, 1 << order);
    EXPECT_EQ (engine.oversampler.getOversamplingFactor(), 1 << order);

    const auto oversamplerLatency = static_cast<double> (engine.oversampler.getLatencyInSamples());
    // The whole-sample latency is the oversampler's latency rounded up, plus one sample. A latency
    // of 2.25, for instance, would give 3 + 1 = 4, leaving 1.75 for the fractional delay.
    EXPECT_EQ (engine.latency, static_cast<int> (std::ceil (oversamplerLatency)) + 1);
    EXPECT_EQ (rig.processor.getLatencySamples(), engine.latency);

    // Lagrange taps reproduce a constant and a ramp: the residual comes out delayed by exactly
    // the part of the latency the oversampler leaves.
    const auto& taps = engine.fracDelay[0].taps;
    // Rounding up adds less than one sample and the extra sample adds exactly one, so what is left
    // lies in [1, 2).
    const auto alignment = engine.latency - oversamplerLatency;
    EXPECT_GE (alignment, 1.0);
    EXPECT_LE (alignment, 1.9999);
    // Taps summing to one pass a constant unchanged.
    EXPECT_NEAR (taps[0] + taps[1] + taps[2] + taps[3], 1.0, 1.0e-12);
    // The taps weighted by their index 0 to 3 give the delay a ramp sees, and this must equal the
    // alignment.
    EXPECT_NEAR (taps[1] + 2.0 * taps[2] + 3.0 * taps[3], alignment, 1.0e-12);
    // Both channels share one set of taps.
    EXPECT_EQ (engine.fracDelay[1].taps, taps);
}

INSTANTIATE_TEST_SUITE_P (HostRates, OversamplingByRate, ::testing::ValuesIn (rateCases));

TEST (Preparation, WithoutOversamplingResidualIsDelayedByOneWholeSample)
{
    fyrel::FyrelEngine engine;
    engine.prepare (192000.0, 512);

    // With order 0 the oversampler adds no latency here, so only the extra whole sample remains.
    // All of the weight then sits on tap 1, and the first-moment check above gives exactly 1.
    EXPECT_EQ (engine.latency, 1);
    EXPECT_EQ (engine.fracDelay[0].taps, (std::array<double, 4> { 0.0, 1.0, 0.0, 0.0 }));
}

TEST (Preparation, SmallHostBlocksStillGetSixteenSamples)
{
    // Pairs of host block size and expected `maxBlock`. Anything below 16, zero and negative
    // included, is raised to 16, and anything larger is kept.
    const std::pair<int, int> cases[] { { -5, 16 }, { 0, 16 }, { 8, 16 }, { 16, 16 }, { 17, 17 }, { 512, 512 } };

    for (const auto& [hostBlock, expected] : cases)
    {
        fyrel::FyrelEngine engine;
        engine.prepare (48000.0, hostBlock);
        EXPECT_EQ (engine.maxBlock, expected) << "host block " << hostBlock;
        EXPECT_EQ (engine.work.getNumSamples(), expected);
        // The ring holds a full block plus the latency plus eight spare samples, e.g. 512 +
        // latency + 8.
        EXPECT_EQ (engine.ringSize, expected + engine.latency + 8);
    }
}

TEST (Preparation, UnusableRatesFallBackTo48k)
{
    // Zero, a negative rate and NaN are each expected to behave exactly like a 48 kHz preparation,
    // including order 2.
    for (const auto rate : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN() })
    {
        fyrel::FyrelEngine engine;
        engine.prepare (rate, 256);
        EXPECT_EQ (engine.sampleRate, 48000.0);
        EXPECT_EQ (engine.osOrder, 2);
    }
}

TEST (Preparation, FilterCoefficientsAt48k)
{
    fyrel::FyrelEngine engine;
    engine.prepare (48000.0, 512);
    const auto& e = engine.emphasis[1];

    // The expected values are given to six decimals, hence the 5e-7 tolerance.
    EXPECT_NEAR (e.preB0, 0.498474, 5.0e-7);
    EXPECT_NEAR (e.preB1, -0.170227, 5.0e-7);
    EXPECT_NEAR (e.preA1, -0.671752, 5.0e-7);
    // From these values the post filter gives (2.006121 − 1.347616) / (1 − 0.341495) = 1 at DC and
    // 3.353737 / 1.341495 = 2.5 at Nyquist, the reciprocal of the pre shelf's 0.4.
    EXPECT_NEAR (e.postB0, 2.006121, 5.0e-7);
    EXPECT_NEAR (e.postB1, -1.347616, 5.0e-7);
    EXPECT_NEAR (e.postA1, -0.341495, 5.0e-7);
    EXPECT_NEAR (engine.tilt[1].coef, 0.099423, 5.0e-7);

    // The pre-emphasis shelf: unity at DC, 0.4 at Nyquist.
    EXPECT_NEAR ((e.preB0 + e.preB1) / (1.0 + e.preA1), 1.0, 1.0e-12);
    // The one-pole response at z = −1 is (b0 − b1) / (1 − a1): 0.668701 / 1.671752 ≈ 0.4.
    EXPECT_NEAR ((e.preB0 - e.preB1) / (1.0 - e.preA1), 0.4, 1.0e-12);
}

TEST (Preparation, LoudnessWeightingMatchesThePublished48kTable)
{
    fyrel::FyrelEngine engine;
    engine.prepare (48000.0, 512);

    // Every channel's weighting pair is checked, not just the first.
    for (const auto& w : engine.calibrator.weighting)
    {
        EXPECT_NEAR (w.shelf.b0, 1.53512485958697, 1.0e-9);
        EXPECT_NEAR (w.shelf.b1, -2.69169618940638, 1.0e-9);
        EXPECT_NEAR (w.shelf.b2, 1.19839281085285, 1.0e-9);
        EXPECT_NEAR (w.shelf.a1, -1.69065929318241, 1.0e-9);
        EXPECT_NEAR (w.shelf.a2, 0.73248077421585, 1.0e-9);

        // A numerator of exactly 1, −2, 1 puts a double zero at DC, and it must be exact rather
        // than near.
        EXPECT_EQ (w.highpass.b0, 1.0);
        EXPECT_EQ (w.highpass.b1, -2.0);
        EXPECT_EQ (w.highpass.b2, 1.0);
        EXPECT_NEAR (w.highpass.a1, -1.99004745483398, 1.0e-9);
        EXPECT_NEAR (w.highpass.a2, 0.99007225036621, 1.0e-9);
    }

    // Both rates are per-sample values, so multiplying by the sample rate gives 1.25 and 4 per
    // second.
    EXPECT_NEAR (engine.calibrator.slowRate * 48000.0, 1.25, 1.0e-12);
    EXPECT_NEAR (engine.calibrator.fastRate * 48000.0, 4.0, 1.0e-12);
}

namespace
{
// The smoother is taken by value so that counting its ramp leaves the engine's own copy untouched.
// The target is raised by one, and each `getNextValue` call is counted until the smoother stops
// smoothing.
int rampSteps (fyrel::LinearSmoother smoother)
{
    smoother.setTargetValue (smoother.getTargetValue() + 1.0f);
    int steps = 0;

    while (smoother.isSmoothing())
    {
        smoother.getNextValue();
        ++steps;
    }

    return steps;
}
} // namespace

TEST (Preparation, SmoothersRampOverWholeSamplesOfTheirTimes)
{
    struct Case
    {
        double rate;
        int parameter, power, autoSwitch;
    };

    // At 48 kHz the counts are 20, 15 and 50 ms of samples. At 44.1 kHz, 15 ms is 661.5 samples
    // and the expected count is 661, so the ramp length is rounded down.
    for (const auto& c : { Case { 48000.0, 960, 720, 2400 }, Case { 44100.0, 882, 661, 2205 } })
    {
        fyrel::FyrelEngine engine;
        engine.prepare (c.rate, 512);

        for (const auto* smoother : { &engine.driveSmooth, &engine.toneSmooth, &engine.mixSmooth, &engine.outputSmooth, &engine.incalSmooth })
            EXPECT_EQ (rampSteps (*smoother), c.parameter) << c.rate;

        EXPECT_EQ (rampSteps (engine.powerSmooth), c.power) << c.rate;
        EXPECT_EQ (rampSteps (engine.autoSmooth), c.autoSwitch) << c.rate;
    }
}

TEST (Preparation, SameRateKeepsTheCalibrationTrimANewRateResetsIt)
{
    fyrel::FyrelEngine engine;
    engine.prepare (48000.0, 512);

    // Two seconds of a quiet tone: the calibration has opened its gate and lifted the trim.
    auto quiet = sine (2, 96000, 1000.0, 48000.0, 0.02f);
    juce::AudioBuffer<float> buffer (2, 480);

    for (int start = 0; start < 96000; start += 480)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, quiet[static_cast<size_t> (c)].data() + start, 480);

        // Default ParameterValues are used, and 200 blocks of 480 samples make the two seconds.
        engine.process (buffer, 2, {});
    }

    const auto trim = engine.calibrator.trimDb;
    const auto trimGain = engine.calibrator.trimGain;
    const auto meanSquare = engine.calibrator.meanSquare;
    // The trim must have moved away from 0 dB first. Otherwise the reset checks below could not
    // tell keeping apart from resetting.
    ASSERT_GT (trim, 1.0);

    // Only the block size changes here, so the whole calibration state must survive bit for bit.
    engine.prepare (48000.0, 128);
    EXPECT_EQ (engine.calibrator.trimDb, trim);
    EXPECT_EQ (engine.calibrator.trimGain, trimGain);
    EXPECT_EQ (engine.calibrator.meanSquare, meanSquare);

    engine.prepare (44100.0, 128);
    EXPECT_EQ (engine.calibrator.trimDb, 0.0);
    EXPECT_EQ (engine.calibrator.trimGain, 1.0);
    EXPECT_EQ (engine.calibrator.meanSquare, 0.0);
}

TEST (Preparation, ANewRateForgetsEverythingTheAudioLeftBehind)
{
    fyrel::ParameterValues values;
    values.drive = 85.0f;
    values.tone = 2.5f;
    values.mix = 70.0f;

    const auto numSamples = 4800; // a whole number of loudness measurements
    juce::AudioBuffer<float> buffer (2, numSamples);

    // One engine has played loud noise at another rate; the other has only heard silence at
    // this one. Both are then prepared for 48 kHz with the same parameters in force.
    fyrel::FyrelEngine played;
    played.prepare (44100.0, numSamples);
    const auto loud = noise (2, numSamples, 7, 0.9f);

    for (int c = 0; c < 2; ++c)
        buffer.copyFrom (c, 0, loud[static_cast<size_t> (c)].data(), numSamples);

    played.process (buffer, 2, values);
    played.prepare (48000.0, numSamples);

    fyrel::FyrelEngine fresh;
    fresh.prepare (48000.0, numSamples);
    buffer.clear();
    fresh.process (buffer, 2, values);
    // The fresh engine goes through the same prepare, process, prepare order. That leaves the
    // earlier rate and the audio it heard as the only differences between the two engines.
    fresh.prepare (48000.0, numSamples);

    const auto input = noise (2, numSamples, 8, 0.5f);
    juce::AudioBuffer<float> a (2, numSamples), b (2, numSamples);

    for (int c = 0; c < 2; ++c)
    {
        a.copyFrom (c, 0, input[static_cast<size_t> (c)].data(), numSamples);
        b.copyFrom (c, 0, input[static_cast<size_t> (c)].data(), numSamples);
    }

    played.process (a, 2, values);
    fresh.process (b, 2, values);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (bitsOf (a.getSample (c, i)), bitsOf (b.getSample (c, i))) << "channel " << c << " sample " << i;
}
