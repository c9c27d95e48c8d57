/*
 * Checks the engine's numeric pieces one at a time: the clamped tanh approximation, the per-drive
 * parameter record that forDrive builds for a sample rate, the loudness change the auto curve
 * gives per drive, and the residual shaper, which reads one parameter record for each group of
 * oversampled samples. The last test runs the whole engine through silence and then a steady tone.
 * It checks that the transient gain on the element records dips and then returns to exactly 1.
 */
#include "EngineRig.h"
#include "engine/AutoCurve.h"
#include "engine/ElementParams.h"
#include "engine/FyrelEngine.h"
#include "engine/Shaper.h"
#include "engine/TanhApprox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace enginetest;

TEST (TanhApprox, ClampsJustBelowOneAndFollowsTanhInside)
{
    EXPECT_EQ (fyrel::tanhApprox (5.0), 0.9998634);
    EXPECT_EQ (fyrel::tanhApprox (-5.0), -0.9998634);
    EXPECT_NEAR (fyrel::tanhApprox (1.0), 0.7615941559, 1.0e-10);
    EXPECT_NEAR (fyrel::tanhApprox (4.97), 0.9999994, 5.0e-8);
    EXPECT_EQ (fyrel::tanhApprox (0.0), 0.0);

    // Stays within ±4.9, clear of the clamp checked above at ±5, and requires exact odd symmetry
    // as well as a 1e-4 match to std::tanh.
    for (auto a = -4.9; a < 4.9; a += 0.1)
    {
        EXPECT_EQ (fyrel::tanhApprox (-a), -fyrel::tanhApprox (a));
        EXPECT_NEAR (fyrel::tanhApprox (a), std::tanh (a), 1.0e-4) << a;
    }
}

TEST (ElementParams, DriveFieldsAtTheMarkedDrives)
{
    const auto fo = 192000.0;
    // One-pole coefficient for a corner frequency at rate fo: at 7000 Hz and 192 kHz, 1 -
    // exp(-2π·7000/192000) ≈ 1 - 0.795 = 0.205.
    const auto cornerCoef = [fo] (double hz) { return 1.0 - std::exp (-juce::MathConstants<double>::twoPi * hz / fo); };

    const auto off = fyrel::ElementParams::forDrive (0.0, fo);
    EXPECT_EQ (off.shaperGain, 0.0);
    EXPECT_EQ (off.evenAmount, 0.0);
    EXPECT_EQ (off.oddAmount, 0.0);
    EXPECT_EQ (off.stageBlend, 0.0);
    EXPECT_EQ (off.stageGain, 1.0);
    EXPECT_EQ (off.biasAmount, 0.0);
    EXPECT_EQ (off.residualCoef, 1.0);

    // At 0.55 the shaper gain has already risen to 1.5 + 3.5·0.55 = 3.425, yet the stage blend is
    // still exactly zero.
    const auto knee = fyrel::ElementParams::forDrive (0.55, fo);
    EXPECT_DOUBLE_EQ (knee.shaperGain, 1.5 + 3.5 * 0.55);
    EXPECT_EQ (knee.stageBlend, 0.0);

    const auto seventy = fyrel::ElementParams::forDrive (0.7, fo);
    EXPECT_NEAR (seventy.stageBlend, 0.2074, 5.0e-5);
    EXPECT_DOUBLE_EQ (seventy.stageGain, 1.7);
    // The residual corner falls linearly with drive: 18000 - 11000·0.7 = 10300 Hz here, and 7000
    // Hz at full drive.
    EXPECT_NEAR (seventy.residualCoef, cornerCoef (18000.0 - 11000.0 * 0.7), 1.0e-15);

    const auto full = fyrel::ElementParams::forDrive (1.0, fo);
    EXPECT_DOUBLE_EQ (full.shaperGain, 5.0);
    EXPECT_DOUBLE_EQ (full.evenAmount, 0.055);
    EXPECT_DOUBLE_EQ (full.oddAmount, 0.14);
    EXPECT_DOUBLE_EQ (full.stageBlend, 0.8);
    EXPECT_DOUBLE_EQ (full.stageGain, 2.0);
    EXPECT_DOUBLE_EQ (full.biasAmount, 0.28);
    EXPECT_NEAR (full.residualCoef, cornerCoef (7000.0), 1.0e-15);

    // These four fields come out at the same neutral values at every drive tested, from off to
    // full.
    for (const auto* p : { &off, &knee, &seventy, &full })
    {
        EXPECT_EQ (p->transientGain, 1.0);
        EXPECT_EQ (p->levelScale, 1.0);
        EXPECT_EQ (p->stageBias, 0.0);
        EXPECT_EQ (p->stageNorm, 1.0);
    }
}

TEST (AutoCurve, LoudnessChangeAtTheMarkedDrivesAndBetween)
{
    // Drive and expected loudness change in pairs; -0.5 gives the same as 0 and 2.0 the same as
    // 1.0, so drives outside 0 to 1 act as the nearest end.
    const std::pair<double, double> cases[] {
        { 0.0, 0.0 }, { 0.2, 0.01 }, { 0.5, -0.03 }, { 0.7, -0.28 }, { 1.0, -1.11 },
        { 0.75, -0.42 }, { -0.5, 0.0 }, { 2.0, -1.11 },
    };

    for (const auto& [drive, lu] : cases)
        EXPECT_NEAR (fyrel::AutoCurve::lufsDeltaAt (drive), lu, 1.0e-12) << drive;
}

TEST (Shaper, NoDriveMeansNoResidualAtAll)
{
    fyrel::ShaperState state;
    state.prepare (192000.0);
    state.residualState = 0.3;

    // Value-initialised records have every field at zero, unlike forDrive (0.0), whose stage gain
    // and residual coefficient are 1.
    const fyrel::ElementParams silent[2] {};
    float samples[8] { 0.5f, -0.2f, 0.9f, 0.1f, -0.7f, 0.3f, 0.2f, -0.4f };
    fyrel::shapeResidual (state, state, samples, nullptr, 8, silent, 2);

    // Compared as bit patterns, so a negative zero would fail.
    for (const auto s : samples)
        EXPECT_EQ (bitsOf (s), bitsOf (0.0f));

    // The residual memory is cleared although it started at 0.3, while the low-band state still
    // moves.
    EXPECT_EQ (state.residualState, 0.0);
    EXPECT_NE (state.lowState, 0.0);
}

TEST (Shaper, EachRecordServesOneBaseSampleOfOversampledSamples)
{
    fyrel::ShaperState state;
    state.prepare (192000.0);

    // Eight samples and two records: the first four samples take the empty record and the last
    // four the full-drive one.
    const fyrel::ElementParams params[2] { {}, fyrel::ElementParams::forDrive (1.0, 192000.0) };
    float samples[8] { 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f };
    fyrel::shapeResidual (state, state, samples, nullptr, 8, params, 2);

    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (samples[j], 0.0f) << j;

    for (int j = 4; j < 8; ++j)
        EXPECT_GT (std::abs (samples[j]), 0.001f) << j;
}

TEST (Shaper, BurstAfterSilencePullsTheDriveBackSteadyInputDoesNot)
{
    fyrel::FyrelEngine engine;
    engine.prepare (48000.0, 480);
    fyrel::ParameterValues values;
    values.drive = 100.0f;

    juce::AudioBuffer<float> buffer (2, 480);
    const auto lowestTransientGain = [&engine]
    {
        return std::min_element (engine.elementParams.begin(), engine.elementParams.end(),
                                 [] (const auto& a, const auto& b) { return a.transientGain < b.transientGain; })
            ->transientGain;
    };

    // Fifty blocks of 480 silent samples, half a second at 48 kHz, before the tone starts.
    for (int block = 0; block < 50; ++block)
    {
        buffer.clear();
        engine.process (buffer, 2, values);
    }

    const auto tone = sine (2, 48000, 1000.0, 48000.0, 0.5f);
    buffer.copyFrom (0, 0, tone[0].data(), 480);
    buffer.copyFrom (1, 0, tone[1].data(), 480);
    engine.process (buffer, 2, values);

    // Full drive takes back up to 6 dB: the most a crest far above 3 dB can ask.
    EXPECT_NEAR (lowestTransientGain(), std::pow (10.0, -6.0 / 20.0), 1.0e-12);

    // Feeds the other 99 blocks of the one-second tone; by the end, the steady input must have
    // returned every record's transient gain to 1.
    for (int start = 480; start < 48000; start += 480)
    {
        buffer.copyFrom (0, 0, tone[0].data() + start, 480);
        buffer.copyFrom (1, 0, tone[1].data() + start, 480);
        engine.process (buffer, 2, values);
    }

    EXPECT_EQ (lowestTransientGain(), 1.0);
}
