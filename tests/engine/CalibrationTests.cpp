/*
 * Checks the input calibrator at 48 kHz by feeding it tones, silence, a square wave or noise one
 * sample at a time, then reading its public fields. The fixture prepares the calibrator before
 * each test and keeps the tone's phase between calls, so successive feedTone calls form one
 * continuous tone. restartTrimAt writes the trim fields directly so a climb can be timed from a
 * known start.
 */
#include "engine/InputCalibrator.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <functional>

namespace
{
constexpr double rate = 48000.0;

struct Calibration : ::testing::Test
{
    fyrel::InputCalibrator calibrator;
    double phase = 0.0;

    void SetUp() override { calibrator.prepare (rate); }

    /** Feeds seconds of a 1 kHz tone of some amplitude to both channels. */
    void feedTone (double seconds, double amplitude)
    {
        feed (seconds, [this, amplitude]
              {
                  // Each step adds 2π·1000/48000, so one cycle spans 48 samples.
                  phase += juce::MathConstants<double>::twoPi * 1000.0 / rate;
                  return static_cast<float> (amplitude * std::sin (phase));
              });
    }

    void feed (double seconds, const std::function<float()>& next)
    {
        // The sample count is truncated, and the post-decrement loop runs exactly that many times;
        // zero seconds feeds nothing.
        for (auto n = static_cast<int> (seconds * rate); --n >= 0;)
        {
            const auto x = next();
            calibrator.process (x, x, 2);
        }
    }

    // The mean square in decibels less a fixed 0.691; the targets below are checked against this
    // same figure.
    double measuredLoudness() const { return 10.0 * std::log10 (calibrator.meanSquare) - 0.691; }

    void restartTrimAt (double db)
    {
        // Trim and applied trim are set together and the gain is kept consistent with them: 6 dB
        // gives 10^0.3 ≈ 1.995, which the quiet test compares exactly.
        calibrator.trimDb = calibrator.appliedDb = db;
        calibrator.trimGain = std::pow (10.0, db / 20.0);
    }
};
} // namespace

TEST_F (Calibration, TrimClimbsAtFourDbPerSecondThenEasesInAtOneAndAQuarter)
{
    // A 1 kHz tone at this amplitude reads about −30 on the weighted meter.
    feedTone (30.0, 0.0447);
    ASSERT_NEAR (measuredLoudness(), -30.0, 0.1);
    const auto target = calibrator.targetDb;
    // With a reading near −30 the target comes out near −18 − (−30) = 12 dB.
    EXPECT_NEAR (target, -18.0 - measuredLoudness(), 0.01);

    // Start the trim again from 0 dB against the settled measurement.
    restartTrimAt (0.0);
    feedTone (1.0, 0.0447);
    EXPECT_NEAR (calibrator.trimDb, 4.0, 0.001);

    // For a 12 dB target the climb reaches 6 dB at (12 − 6) / 4 = 1.5 s; one second has already
    // been fed.
    const auto switchTime = (target - 6.0) / 4.0;
    feedTone (switchTime - 1.0, 0.0447);
    EXPECT_NEAR (calibrator.trimDb, target - 6.0, 0.01);

    feedTone (2.0, 0.0447);
    EXPECT_NEAR (calibrator.trimDb, target - 6.0 + 2.5, 0.01);

    feedTone (5.0, 0.0447);
    EXPECT_NEAR (calibrator.trimDb, calibrator.targetDb, 1.0e-9);
    EXPECT_NEAR (calibrator.trimGain, std::pow (10.0, calibrator.targetDb / 20.0), 1.0e-3);
}

TEST_F (Calibration, QuietOrSilentInputLeavesTheTrimWhereItIs)
{
    // After a reset the average starts from nothing, reads far below the gate, and the trim stays.
    feedTone (10.0, 0.0014); // about −60
    EXPECT_FALSE (calibrator.gateOpen);
    EXPECT_EQ (calibrator.trimDb, 0.0);
    EXPECT_EQ (calibrator.trimGain, 1.0);

    restartTrimAt (6.0);
    feed (5.0, [] { return 0.0f; });
    EXPECT_FALSE (calibrator.gateOpen);
    EXPECT_EQ (calibrator.trimDb, 6.0);
    EXPECT_EQ (calibrator.trimGain, std::pow (10.0, 0.3));
}

TEST_F (Calibration, VeryLoudInputPullsTheTrimToItsFloor)
{
    int n = 0;
    // 24 samples high and 24 low make a 48-sample period, 1 kHz at 48 kHz.
    feed (30.0, [&n] { return (n++ / 24) % 2 == 0 ? 1.0f : -1.0f; }); // a full-scale 1 kHz square

    EXPECT_GT (measuredLoudness(), -3.0);
    EXPECT_EQ (calibrator.targetDb, -15.0);
    EXPECT_NEAR (calibrator.trimDb, -15.0, 1.0e-9);
    EXPECT_NEAR (calibrator.trimGain, std::pow (10.0, -0.75), 1.0e-3);
}

TEST (CalibrationChannels, MonoMeasuresItsChannelStereoTheAverageOfTwo)
{
    fyrel::InputCalibrator mono, doubled, oneSided;

    for (auto* c : { &mono, &doubled, &oneSided })
        c->prepare (rate);

    juce::Random random (3);

    for (int i = 0; i < 48000; ++i)
    {
        const auto x = random.nextFloat() - 0.5f;
        mono.process (x, 0.0f, 1);
        doubled.process (x, x, 2);
        oneSided.process (x, 0.0f, 2);
    }

    EXPECT_GT (mono.meanSquare, 0.0);
    EXPECT_EQ (doubled.meanSquare, mono.meanSquare);
    // Stereo averages the channels' squares, so x² and 0 give half of what mono reads.
    EXPECT_EQ (oneSided.meanSquare, mono.meanSquare / 2.0);
}
