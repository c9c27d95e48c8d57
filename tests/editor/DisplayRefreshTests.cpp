#include "EditorRig.h"

#include <gtest/gtest.h>

#include <cmath>

// The display refresh, driven by time stamps the test passes in: how often it works, how fast
// the readout and the coal ring follow the audio, and that it repaints only what changed.

namespace
{
using fyrel::test::EditorRig;

// The pace of the refreshes the tests drive: the usual interval, and a hair more, as a display's
// clock never lands on it to the last bit.
constexpr double framePace = 0.0125 + 1.0e-9;

/** A window whose refreshes the test drives, from a time of its own. */
struct Refreshing : ::testing::Test
{
    EditorRig rig;
    FyrelAudioProcessorEditor& editor = rig.open();
    double now = 10.0;

    /** Publishes what an audio block would: peak levels and the residual ratio. */
    void publish (float inputPeak, float outputPeak, float ratio = 0.0f)
    {
        rig.processor.inputPeakHold = inputPeak;
        rig.processor.outputPeakHold = outputPeak;
        rig.processor.residualRatio = ratio;
    }

    void refreshAfter (double seconds) { editor.displayRefresh (now += seconds); }

    /** Frames at the usual pace, each with the same peaks published before it. */
    void frames (int count, float inputPeak, float outputPeak)
    {
        for (int i = 0; i < count; ++i)
        {
            publish (inputPeak, outputPeak);
            refreshAfter (framePace);
        }
    }

    static float gainOf (float decibels) { return std::pow (10.0f, decibels / 20.0f); }
};
} // namespace

TEST_F (Refreshing, PacesItselfAndReducedEffectsSlowItDown)
{
    refreshAfter (0.0);
    publish (0.5f, 0.5f);
    refreshAfter (0.005); // too soon: nothing taken
    EXPECT_FLOAT_EQ (rig.processor.inputPeakHold.load(), 0.5f);

    refreshAfter (framePace);
    EXPECT_FLOAT_EQ (rig.processor.inputPeakHold.load(), -1.0f);

    ASSERT_TRUE (rig.editor->settings->setFlag (kivo4::ui::detail::reduceVisualEffectsSetting, true));
    publish (0.5f, 0.5f);
    refreshAfter (0.02);
    EXPECT_FLOAT_EQ (rig.processor.inputPeakHold.load(), 0.5f) << "20 ms is too soon with reduced effects";
    EXPECT_DOUBLE_EQ (editor.frameInterval, 0.03);

    refreshAfter (0.015);
    EXPECT_FLOAT_EQ (rig.processor.inputPeakHold.load(), -1.0f);
}

TEST_F (Refreshing, CoalFlaresInTwelveFramesAndDiesDownInAHundredAndSeventeen)
{
    refreshAfter (0.0);
    int framesTaken = 0;

    while (editor.coal.frame < 20 && framesTaken < 1000)
    {
        publish (-1.0f, -1.0f, 0.5f);
        refreshAfter (framePace);
        ++framesTaken;
    }

    EXPECT_EQ (framesTaken, 12);

    // Fully aglow, then the saturation stops.
    for (int i = 0; i < 300; ++i)
    {
        publish (-1.0f, -1.0f, 0.5f);
        refreshAfter (framePace);
    }

    ASSERT_FLOAT_EQ (editor.coal.level, 1.0f);
    framesTaken = 0;

    while (editor.coal.frame > 0 && framesTaken < 1000)
    {
        publish (-1.0f, -1.0f, 0.0f);
        refreshAfter (framePace);
        ++framesTaken;
    }

    EXPECT_EQ (framesTaken, 117);
}

TEST_F (Refreshing, APauseCountsAsATenthOfASecondAtMost)
{
    EditorRig other;
    auto& paused = other.open();

    for (auto* window : { &editor, &paused })
    {
        window->displayRefresh (10.0);
        window->processorRef.residualRatio = 0.5f;
    }

    editor.displayRefresh (10.1);
    paused.displayRefresh (15.0);
    EXPECT_FLOAT_EQ (paused.coal.level, editor.coal.level);
    EXPECT_GT (editor.coal.level, 0.0f);
}

TEST_F (Refreshing, OutputTurnsRedFromARoundedZeroDecibels)
{
    // The level rises onto each peak from below, as it does when a loud passage starts.
    const std::pair<float, int> cases[] { { -0.04f, 0 }, { -0.05f, -1 }, { 0.0f, 0 }, { 20.0f, 120 } };

    for (const auto& [decibels, tenths] : cases)
    {
        EditorRig fresh;
        auto& window = fresh.open();
        auto t = 10.0;

        for (int i = 0; i < 400; ++i)
        {
            fresh.processor.outputPeakHold = gainOf (i < 100 ? -20.0f : decibels);
            window.displayRefresh (t += framePace);
        }

        // Halves round away from zero: −0.05 dB is −1 tenth and not red; above +12 shows 12.0.
        EXPECT_EQ (window.readout.tenths[1], tenths) << decibels << " dB";
    }
}

TEST_F (Refreshing, SilenceReadsAsDashesOnceTheLevelFallsToMinus95)
{
    frames (50, gainOf (-20.0f), gainOf (-20.0f));
    ASSERT_EQ (editor.readout.tenths[0], -200);

    frames (400, 0.0f, 0.0f);
    EXPECT_LE (editor.readout.tenths[0], -950);
    EXPECT_EQ (fyrel::ui::SignalReadout::levelText (editor.readout.tenths[0]), "--");
    EXPECT_EQ (fyrel::ui::SignalReadout::levelText (-950), "--");
    EXPECT_EQ (fyrel::ui::SignalReadout::levelText (-949), "-94.9");
    EXPECT_EQ (fyrel::ui::SignalReadout::levelText (-123), "-12.3");
    EXPECT_EQ (fyrel::ui::SignalReadout::levelText (0), "0.0");
}

TEST_F (Refreshing, PeaksAreTakenOnceAndKeptWhileNoneArrive)
{
    frames (200, gainOf (-10.0f), gainOf (-3.0f));
    const auto shown = editor.readout.tenths;

    // No blocks: the holds stay at −1 and the readout keeps its levels.
    for (int i = 0; i < 200; ++i)
        refreshAfter (framePace);

    EXPECT_EQ (editor.readout.tenths, shown);
    EXPECT_FLOAT_EQ (editor.inDb, -10.0f);

    // A peak published between two frames is taken by the next one, and only once.
    publish (gainOf (-1.0f), -1.0f);
    refreshAfter (framePace);
    EXPECT_NEAR (editor.inDb, -1.0f, 1.0e-4f);
    EXPECT_FLOAT_EQ (rig.processor.inputPeakHold.load(), -1.0f);
}

TEST_F (Refreshing, PowerOffShowsAtTheNextFrame)
{
    frames (20, gainOf (-10.0f), gainOf (-10.0f));
    ASSERT_TRUE (editor.readout.powerOn);

    rig.set ("power", 0.0f);
    frames (1, gainOf (-10.0f), gainOf (-10.0f));
    EXPECT_FALSE (editor.readout.powerOn);

    rig.set ("auto", 0.0f);
    rig.set ("power", 1.0f);
    frames (1, gainOf (-10.0f), gainOf (-10.0f));
    EXPECT_TRUE (editor.readout.powerOn);
    EXPECT_FALSE (editor.readout.autoOn);
}
