/*
 * Tests the gesture coalescer, which merges separate steps on a target parameter into one host
 * gesture. The host sees a begin before the first step and a value as each step lands. It sees one
 * end when the owner ends the gesture, the target changes, or the coalescer is destroyed. The rig
 * holds a real processor, its drive and tone parameters and a recorder for each. The coalescer
 * sits behind a pointer so a host callback can destroy it in the middle of a gesture.
 */
#include "Feels.h"
#include "GestureRecorder.h"
#include "TimedRun.h"

#include "plugin/PluginProcessor.h"
#include "support/MessageLoop.h"
#include "toolkit/ui/GestureCoalescer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
using kivo4::testing::GestureRecorder;

using kivo4::testing::percentageFeel;

struct CoalescerRig
{
    CoalescerRig() :
        drive (*processor.parameters.getParameter ("drive")),
        tone (*processor.parameters.getParameter ("tone")),
        coalescer (std::make_unique<kivo4::ui::GestureCoalescer>()),
        driveLog (processor, drive),
        toneLog (processor, tone)
    {
        // Every test starts on drive, whose value starts at 20 %.
        coalescer->setTarget (&drive);
    }

    FyrelAudioProcessor processor;
    juce::RangedAudioParameter& drive;
    juce::RangedAudioParameter& tone;
    std::unique_ptr<kivo4::ui::GestureCoalescer> coalescer;
    GestureRecorder driveLog;
    GestureRecorder toneLog;
};

TEST (GestureCoalescer, StepsMergeIntoOneGestureUntilTheOwnerEndsIt)
{
    CoalescerRig rig;
    const auto spec = percentageFeel();

    // From 20 %: +1 coarse gives 25, +2 coarse gives 35 and -1 fine gives 34; a step of 0 sends no
    // value but keeps the gesture open.
    rig.coalescer->stepBy (1, spec, false);
    rig.coalescer->stepBy (2, spec, false);
    rig.coalescer->stepBy (-1, spec, true);
    rig.coalescer->stepBy (0, spec, false);
    EXPECT_TRUE (rig.coalescer->isGestureOpen());

    rig.coalescer->endNow();
    // A second end with nothing open sends nothing.
    rig.coalescer->endNow();

    EXPECT_EQ (rig.driveLog.text(), "begin 25.00 35.00 34.00 end");
    EXPECT_FALSE (rig.coalescer->isGestureOpen());
}

TEST (GestureCoalescer, StepsAtTheEndOfTheRangeStillMakeAGesture)
{
    CoalescerRig rig;
    // Drive starts at the top of its range, and the log is cleared so only the step shows.
    rig.drive.setValueNotifyingHost (1.0f);
    rig.driveLog.clear();

    rig.coalescer->stepBy (1, percentageFeel(), false);
    rig.coalescer->endNow();

    EXPECT_EQ (rig.driveLog.text(), "begin 100.00 end");
}

TEST (GestureCoalescer, AnotherTargetEndsTheGestureOnTheFirst)
{
    CoalescerRig rig;
    const auto spec = percentageFeel();

    rig.coalescer->stepBy (1, spec, false);
    // Switching the target closes the drive gesture first.
    rig.coalescer->setTarget (&rig.tone);
    EXPECT_EQ (rig.driveLog.text(), "begin 25.00 end");

    rig.coalescer->stepBy (1, spec, false);
    // Destroying the coalescer ends the tone gesture; tone starts at 0 here, so one coarse step of
    // 5 gives 5.
    rig.coalescer.reset();
    EXPECT_EQ (rig.toneLog.text(), "begin 5.00 end");
    EXPECT_EQ (rig.driveLog.text(), "begin 25.00 end");
}

TEST (GestureCoalescer, FractionStepsFollowTheParameterSkewedTravel)
{
    // A standalone parameter outside the processor, with skew 0.3, so its normalised and real
    // values differ.
    juce::AudioParameterFloat frequency (juce::ParameterID{"frequency", 1}, "Frequency",
                                         juce::NormalisableRange<float> (20.0f, 20000.0f, 0.0f, 0.3f), 1000.0f);
    juce::RangedAudioParameter& parameter = frequency;
    parameter.setValueNotifyingHost (0.3f);
    kivo4::ui::GestureCoalescer coalescer;
    coalescer.setTarget (&parameter);

    kivo4::ui::FeelSpec spec;
    spec.steps = {0.1, 0.01};
    // Steps act on the normalised value: 0.3 plus two coarse 0.1 steps gives 0.5, then one fine
    // 0.01 step down gives 0.49; the tolerance of 1e-5 allows for float storage.
    coalescer.stepBy (2, spec, false);
    EXPECT_NEAR (static_cast<double> (parameter.getValue()), 0.5, 1e-5);

    coalescer.stepBy (-1, spec, true);
    EXPECT_NEAR (static_cast<double> (parameter.getValue()), 0.49, 1e-5);
}

TEST (GestureCoalescer, CallbacksFromTheHostCannotBreakTheGesture)
{
    // What the host does from inside one of the calls it receives, and what it then sees.
    enum class During
    {
        begin,
        value,
        end
    };

    enum class Action
    {
        endNow,
        step,
        destroy
    };

    struct Row
    {
        const char* what;
        During during;
        Action action;
        const char* expected;
    } rows[] = {
        {"an end asked for during the begin follows the begin", During::begin, Action::endNow, "begin end"},
        {"an end asked for during the value follows the value", During::value, Action::endNow, "begin 25.00 end"},
        {"a step asked for during the begin is dropped", During::begin, Action::step, "begin 25.00 end"},
        {"a step asked for during the value is dropped", During::value, Action::step, "begin 25.00 end"},
        {"destroyed during the begin, the end still comes", During::begin, Action::destroy, "begin end"},
        {"destroyed during the value, the end still comes", During::value, Action::destroy, "begin 25.00 end"},
        {"an end asked for during the end is not sent twice", During::end, Action::endNow, "begin 25.00 end"},
        {"destroyed during the end, nothing more is sent", During::end, Action::destroy, "begin 25.00 end"},
    };

    for (const auto& row : rows)
    {
        CoalescerRig rig;
        // The flag makes the callback act only once, at the first event of the chosen kind, so its
        // own endNow or step cannot trigger it again.
        bool acted = false;

        rig.driveLog.onEvent = [&] (bool isValue, bool starting)
        {
            // A value event counts as a value; otherwise the starting flag tells a begin from an
            // end.
            const auto now = isValue ? During::value : (starting ? During::begin : During::end);

            if (acted || now != row.during)
                return;

            acted = true;

            if (row.action == Action::endNow)
                rig.coalescer->endNow();
            else if (row.action == Action::step)
                rig.coalescer->stepBy (3, percentageFeel(), false);
            else
                rig.coalescer.reset();
        };

        rig.coalescer->stepBy (1, percentageFeel(), false);

        // The coalescer may already have been destroyed inside the callback.
        if (rig.coalescer != nullptr)
            rig.coalescer->endNow();

        EXPECT_TRUE (acted) << row.what;
        EXPECT_EQ (rig.driveLog.text(), row.expected) << row.what;
        // Whatever the callback did, the recorder must report no faults in the sequence it saw.
        EXPECT_EQ (rig.driveLog.faults(), "") << row.what;
    }
}

TEST (GestureCoalescer, KeepAliveHoldsAnOpenRunAndOpensNone)
{
    CoalescerRig rig;

    // With no gesture open, keepAlive opens none, so nothing is logged over 100 ms.
    rig.coalescer->keepAlive();
    fyrel::test::runMessageLoopFor (100);
    EXPECT_EQ (rig.driveLog.text(), "");

    kivo4::testing::TimedRun run;
    rig.coalescer->stepBy (1, percentageFeel(), false);
    // After one step opens a gesture, 200 ms pass before the keep-alive calls start.
    fyrel::test::runMessageLoopFor (200);

    // Four keep-alive calls 200 ms apart hold the gesture open; the end must come at the first
    // idle check after the last of them.
    run.stepEvery (4, 200, [&]
                   {
        rig.coalescer->keepAlive();
        EXPECT_TRUE (rig.coalescer->isGestureOpen()); });

    EXPECT_EQ (rig.driveLog.text(), "begin 25.00 end");
    EXPECT_TRUE (run.endedAtFirstCheckAfterIdle (rig.driveLog));
}
} // namespace
