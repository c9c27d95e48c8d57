/*
 * Tests the feel slider as a host sees it. Each case builds a knob bound to a real processor
 * parameter and feeds it synthetic mouse, key and wheel input. It then compares the gesture log
 * against an expected string; the log writes each begin, value and end the host receives as text.
 * The cases cover coarse and fine drag, snapping, reset clicks, arrow-key and wheel runs that stay
 * one gesture until idle or until a press ends them, a disabled knob, and a knob deleted or
 * re-entered from inside its own beforeGesture callback.
 */
#include "Feels.h"
#include "GestureRecorder.h"
#include "SyntheticInput.h"
#include "TimedRun.h"

#include "plugin/PluginProcessor.h"
#include "support/MessageLoop.h"
#include "toolkit/ui/FeelSlider.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;
using kivo4::testing::GestureRecorder;
using kivo4::testing::SyntheticInput;

using kivo4::testing::decibelFeel;
using kivo4::testing::percentageFeel;

const juce::Point<float> centre{50.0f, 50.0f};
const auto command = ModifierKeys (ModifierKeys::commandModifier);
const auto shift = ModifierKeys (ModifierKeys::shiftModifier);

/** A knob as the window builds one: rotary with vertical drag, attached to a real parameter of
    the real processor through the framework's slider attachment, with the host's view of the
    parameter recorded. */
class SliderRig
{
public:
    explicit SliderRig (const juce::String& parameterId = "drive") :
        parameter (*processor.parameters.getParameter (parameterId)),
        slider (std::make_unique<kivo4::ui::FeelSlider>()),
        recorder (processor, parameter)
    {
        slider->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider->setVelocityModeParameters (1.0, 1, 0.0, false);
        slider->setBounds (0, 0, 100, 100);
        // Drive and mix get the percentage feel; every other id gets the decibel feel.
        slider->spec = parameterId == "drive" || parameterId == "mix" ? percentageFeel() : decibelFeel();
        // Counts the calls so tests can check how many gestures the knob announced to its owner.
        slider->beforeGesture = [this]
        { ++beforeGestureCalls; };
        // Created last, once style, bounds and feel are in place; the attachment then carries the
        // parameter's value onto the slider.
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters, parameterId, *slider);
    }

    ~SliderRig()
    {
        // The attachment is destroyed before any other member, the same order deleteKnob uses.
        attachment.reset();
    }

    void setParameter (float value)
    {
        // Sets the value as the host would, then clears the log so this setup write is not part of
        // any expected string.
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
        recorder.clear();
    }

    /** Deletes the knob as the window's destruction would: its attachment first. */
    void deleteKnob()
    {
        attachment.reset();
        slider.reset();
    }

    SyntheticInput input() { return SyntheticInput (*slider); }

    // Declared first: members are initialised in declaration order, and the parameter reference
    // and the recorder both come from this processor.
    FyrelAudioProcessor processor;
    juce::RangedAudioParameter& parameter;
    std::unique_ptr<kivo4::ui::FeelSlider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    GestureRecorder recorder;
    int beforeGestureCalls = 0;
};

TEST (FeelSliderDrag, FineDragMovesTenTimesSlowerAndNeverSnaps)
{
    // 250 pixels of vertical travel span the whole range: 0.048 dB per pixel on Tone.
    struct Row
    {
        ModifierKeys keys;
        float pixelsUp;
        const char* expected;
    } rows[] = {
        {{}, 19.0f, "begin 1.00 end"},     // 0.91 dB pulled onto 1 dB
        {{}, 5.0f, "begin end"},           // 0.24 dB held at 0 dB by the detent
        {{}, 10.0f, "begin 0.48 end"},     // beyond the detent and the whole-dB pull
        {shift, 190.0f, "begin 0.91 end"}, // the same 19 pixels' worth, not snapped
        {shift, 50.0f, "begin 0.24 end"},  // inside the detent, not held
    };

    for (const auto& row : rows)
    {
        // A fresh knob on Tone for each row, so one row's detent or snap state cannot carry into
        // the next.
        SliderRig rig ("tone");
        auto input = rig.input();

        input.press (centre, row.keys);
        input.dragTo (centre.translated (0.0f, -row.pixelsUp), row.keys);
        input.release();

        // Values are logged in the parameter's units with two decimals.
        EXPECT_EQ (rig.recorder.text(), row.expected) << row.pixelsUp << " pixels";
    }
}

TEST (FeelSliderDrag, SnappingActsOnlyOnDraggedValuesWithASnapStep)
{
    // The same decibel feel with its detent turned off, to show that the whole-dB pull alone does
    // not reach 0.3 dB.
    auto noDetent = decibelFeel();
    noDetent.detentRadius = 0.0;

    struct Row
    {
        kivo4::ui::FeelSpec spec;
        juce::Slider::DragMode mode;
        double attempted;
        double expected;
    } rows[] = {
        {decibelFeel(), juce::Slider::absoluteDrag, 0.35, 0.0},
        {decibelFeel(), juce::Slider::absoluteDrag, -0.35, 0.0},
        {decibelFeel(), juce::Slider::absoluteDrag, 1.15, 1.0},
        {decibelFeel(), juce::Slider::absoluteDrag, -2.9, -3.0},
        {decibelFeel(), juce::Slider::velocityDrag, 1.16, 1.16},
        {decibelFeel(), juce::Slider::notDragging, 0.3, 0.3},
        {noDetent, juce::Slider::absoluteDrag, 0.3, 0.3},
        {percentageFeel(), juce::Slider::absoluteDrag, 20.05, 20.05},
    };

    for (const auto& row : rows)
    {
        kivo4::ui::FeelSlider slider;
        slider.spec = row.spec;
        // snapValue is called directly with a drag mode and no mouse input. Only absolute drags
        // with the decibel feel move the value: to 0 inside the detent (±0.35), or to the nearest
        // whole dB (1.15 to 1, -2.9 to -3). Velocity drag, no drag and the percentage feel leave
        // the value as attempted.
        EXPECT_DOUBLE_EQ (slider.snapValue (row.attempted, row.mode), row.expected) << row.attempted;
    }
}

TEST (FeelSliderDrag, PressingOrReleasingTheFineModifierMidDragMakesNoJump)
{
    // Drive starts at 20 %. Each move continues from where the last one left the value, coarse or
    // fine, rather than being worked out again from the press point. That is why changing Shift
    // causes no jump: 35 coarse pixels from the press would give 34, not 26.8.
    SliderRig rig;
    auto input = rig.input();

    // Drive: 0.4 % per pixel coarse, 0.04 % fine.
    input.press (centre);
    input.dragTo (centre.translated (0.0f, -10.0f));        // coarse 10 px: 24.0
    input.dragTo (centre.translated (0.0f, -20.0f), shift); // fine 10 px: 24.4
    input.dragTo (centre.translated (0.0f, -30.0f), shift); // fine 10 px: 24.8
    input.dragTo (centre.translated (0.0f, -35.0f));        // coarse 5 px: 26.8
    input.release();

    EXPECT_EQ (rig.recorder.text(), "begin 24.00 24.40 24.80 26.80 end");
    // The whole drag, including its modifier changes, is one announced gesture.
    EXPECT_EQ (rig.beforeGestureCalls, 1);
}

TEST (FeelSliderClick, ResetModifierSetsTheDefaultInOneGestureAndStartsNoDrag)
{
    // Each press is followed by a 25-pixel drag (10 % coarse) with the same keys held.
    struct Row
    {
        const char* what;
        ModifierKeys keys;
        bool rightButton;
        const char* expected;
    } rows[] = {
        {"plain press drags", {}, false, "begin 60.00 end"},
        {"Command-click resets and the drag does nothing", command, false, "begin 20.00 end"},
        {"Shift-Command-click is a fine drag, not a reset", command.withFlags (ModifierKeys::shiftModifier), false, "begin 51.00 end"},
        {"Option-click keeps the framework's own reset", ModifierKeys (ModifierKeys::altModifier), false, "begin 20.00 end"},
        {"a right press is the framework's own drag", {}, true, "begin 60.00 end"},
    };

    for (const auto& row : rows)
    {
        SliderRig rig;
        auto input = rig.input();

        // An earlier drag leaves the framework's drag state behind; a reset must not revive it.
        input.press (centre);
        input.release();
        // Every row starts from 50 %: a plain 25-pixel drag adds 10 to reach 60, a fine one adds 1
        // to reach 51, and a reset lands on the default of 20.
        rig.setParameter (50.0f);
        // Set to zero after setup, so only the press under test is counted.
        rig.beforeGestureCalls = 0;

        if (row.rightButton)
        {
            // The right button goes straight to the slider's mouse handlers with the right-button
            // flag set.
            rig.slider->mouseDown (input.mouse (centre, ModifierKeys (ModifierKeys::rightButtonModifier)));
            rig.slider->mouseDrag (input.mouse (centre.translated (0.0f, -25.0f), ModifierKeys (ModifierKeys::rightButtonModifier)));
        }
        else
        {
            input.press (centre, row.keys);
            input.dragTo (centre.translated (0.0f, -25.0f), row.keys);
        }

        input.release();

        EXPECT_EQ (rig.recorder.text(), row.expected) << row.what;
        EXPECT_EQ (rig.beforeGestureCalls, 1) << row.what;
    }
}

TEST (FeelSliderClick, DoubleClickResetsInAGestureOfItsOwn)
{
    SliderRig rig;
    rig.setParameter (50.0f);

    rig.input().doubleClick (centre);

    // Each of the two presses is a drag of the framework's that moves nothing; the double
    // click that follows is one more gesture that carries the reset.
    EXPECT_EQ (rig.recorder.text(), "begin end begin end begin 20.00 end");
    // One announcement per gesture, three in all.
    EXPECT_EQ (rig.beforeGestureCalls, 3);
}

TEST (FeelSliderKeys, ArrowRunIsOneGestureThatEndsAtTheFirstCheckAfter400Ms)
{
    SliderRig rig;
    auto input = rig.input();
    kivo4::testing::TimedRun run;

    // Five up-key presses 100 ms apart, each adding a coarse step of 5 to the starting 20; the run
    // stays open between them, so the log has one begin and one end.
    run.stepEvery (5, 100, [&]
                   {
        EXPECT_TRUE (input.key (KeyPress::upKey));
        EXPECT_TRUE (rig.slider->isWheelGestureOpen()); });

    EXPECT_EQ (rig.recorder.text(), "begin 25.00 30.00 35.00 40.00 45.00 end");
    // The run must end at the first idle check after 400 ms pass with no key.
    EXPECT_TRUE (run.endedAtFirstCheckAfterIdle (rig.recorder));
    EXPECT_EQ (rig.beforeGestureCalls, 1);
}

TEST (FeelSliderKeys, ArrowStepsFollowTheGridAndKeysWithOtherModifiersGoToTheFramework)
{
    struct Row
    {
        const char* what;
        float start;
        int keyCode;
        ModifierKeys keys;
        bool handled;
        const char* expected;
    } rows[] = {
        {"up, coarse", 20.0f, KeyPress::upKey, {}, true, "begin 25.00 end"},
        {"right, fine with Shift", 20.0f, KeyPress::rightKey, shift, true, "begin 21.00 end"},
        {"down from off the grid goes to the grid point below", 22.3f, KeyPress::downKey, {}, true, "begin 20.00 end"},
        {"left, fine", 22.3f, KeyPress::leftKey, shift, true, "begin 22.00 end"},
        {"at the end of the range the gesture still opens", 100.0f, KeyPress::upKey, {}, true, "begin end"},
        {"Command-arrow is the framework's", 20.0f, KeyPress::upKey, command, false, ""},
        {"Option-arrow is the framework's", 20.0f, KeyPress::upKey, ModifierKeys (ModifierKeys::altModifier), false, ""},
    };

    // Coarse steps are 5 and fine steps 1. From 22.3 a step lands on the grid point in its
    // direction (20 coarse down, 22 fine left) rather than moving a full step. At 100 the gesture
    // still opens though no value moves. Keys with Command or Option are reported unhandled and
    // log nothing.
    for (const auto& row : rows)
    {
        SliderRig rig;
        rig.setParameter (row.start);

        EXPECT_EQ (rig.input().key (row.keyCode, row.keys), row.handled) << row.what;
        // Closes the open run at once instead of waiting for the idle timeout, so the end appears
        // in the log.
        rig.slider->endWheelGesture();

        EXPECT_EQ (rig.recorder.text(), row.expected) << row.what;
    }
}

TEST (FeelSliderKeys, FractionStepsFollowTheSliderOwnSkewedTravel)
{
    kivo4::ui::FeelSlider slider;
    // Skew 0.3 on 20 Hz to 20 kHz makes value and travel differ. Steps of 0.1 and 0.01 are
    // fractions of the slider's travel: two coarse steps from 0.3 reach 0.5, and one fine step
    // back reaches 0.49.
    slider.setNormalisableRange ({20.0, 20000.0, 0.0, 0.3});
    slider.spec.mode = 0;
    slider.spec.steps = {0.1, 0.01};
    slider.setValue (slider.proportionOfLengthToValue (0.3));

    slider.applyGridSteps (2, false);
    EXPECT_NEAR (slider.valueToProportionOfLength (slider.getValue()), 0.5, 1e-9);

    slider.applyGridSteps (-1, true);
    EXPECT_NEAR (slider.valueToProportionOfLength (slider.getValue()), 0.49, 1e-9);
    slider.endWheelGesture();
}

TEST (FeelSliderWheel, WheelRunIsOneGestureThatAPressEndsBeforeItsOwnBegins)
{
    SliderRig rig;
    auto input = rig.input();
    const auto t0 = juce::Time::getCurrentTime();

    // Each 0.5 wheel delta is one coarse step of 5, starting from 20.
    input.wheelAt (t0, 0.5f);
    // The log shows this repeat moved nothing, since the next event only reaches 30.
    input.wheelAt (t0, 0.5f); // the same event again
    input.wheelAt (t0 + juce::RelativeTime::milliseconds (80), 0.5f);
    // Shift makes this a fine step of 1, from 30 to 31.
    input.wheelAt (t0 + juce::RelativeTime::milliseconds (160), 0.5f, false, shift);
    // With the left button held, the wheel changes nothing.
    input.wheelAt (t0 + juce::RelativeTime::milliseconds (240), 0.5f, false, ModifierKeys (ModifierKeys::leftButtonModifier));
    input.wheelAt (t0 + juce::RelativeTime::milliseconds (320), 0.7f); // two notches: to 35, then 40
    EXPECT_TRUE (rig.slider->isWheelGestureOpen());

    // The press ends the still-open wheel run before it begins its own empty gesture, hence two
    // announcements.
    input.press (centre);
    input.release();

    EXPECT_EQ (rig.recorder.text(), "begin 25.00 30.00 31.00 40.00 end begin end");
    EXPECT_EQ (rig.beforeGestureCalls, 2);
}

TEST (FeelSliderWheel, SlowTrackpadMovementKeepsTheRunOpen)
{
    SliderRig rig;
    auto input = rig.input();
    kivo4::testing::TimedRun run;

    // One coarse step to 25 opens the run; then 150 ms pass before the slow movement starts.
    input.wheel (0.5f);
    fyrel::test::runMessageLoopFor (150);

    // Smooth movement too small for a step, every 150 ms: the run stays open all along and
    // ends only after the last of them.
    run.stepEvery (5, 150, [&]
                   {
        input.wheel (0.001f, true);
        EXPECT_TRUE (rig.slider->isWheelGestureOpen()); });

    EXPECT_EQ (rig.recorder.text(), "begin 25.00 end");
    EXPECT_TRUE (run.endedAtFirstCheckAfterIdle (rig.recorder));
}

TEST (FeelSliderDisabled, DisabledSliderOpensNoGestureButStillEndsARunAndTellsTheOwner)
{
    SliderRig rig;
    juce::Component parent;
    parent.addAndMakeVisible (*rig.slider);
    auto input = rig.input();

    EXPECT_TRUE (input.key (KeyPress::upKey));
    // Disabling the parent disables the slider too, while the run opened by the first key is still
    // open.
    parent.setEnabled (false);

    EXPECT_FALSE (input.key (KeyPress::upKey));
    input.wheel (0.5f);
    // Once the knob is disabled, neither the key nor the wheel adds anything, and the run has not
    // yet ended.
    EXPECT_EQ (rig.recorder.text(), "begin 25.00");

    input.press (centre);
    input.dragTo (centre.translated (0.0f, -25.0f));
    input.release();
    rig.slider->mouseDoubleClick (input.mouse (centre, ModifierKeys (ModifierKeys::leftButtonModifier), 2));

    // The press ends the open run; nothing else moves the value, which stays at 25.
    EXPECT_EQ (rig.recorder.text(), "begin 25.00 end");
    // The owner is still told three times across these inputs, though no new gesture opens.
    EXPECT_EQ (rig.beforeGestureCalls, 3);
    EXPECT_EQ (rig.parameter.convertFrom0to1 (rig.parameter.getValue()), 25.0f);
}

TEST (FeelSliderLifetime, KnobDeletedInsideBeforeGestureIsLeftAlone)
{
    struct Row
    {
        const char* what;
        std::function<void (kivo4::ui::FeelSlider&, SyntheticInput&)> act;
    } rows[] = {
        {"press", [] (auto&, auto& input)
         { input.press (centre); }},
        {"reset click", [] (auto&, auto& input)
         { input.press (centre, command); }},
        {"double click", [] (auto& slider, auto& input)
         { slider.mouseDoubleClick (input.mouse (centre, ModifierKeys (ModifierKeys::leftButtonModifier), 2)); }},
        {"arrow key", [] (auto&, auto& input)
         { input.key (KeyPress::upKey); }},
        {"wheel", [] (auto&, auto& input)
         { input.wheel (0.5f); }},
    };

    for (const auto& row : rows)
    {
        SliderRig rig;
        rig.setParameter (50.0f);
        // The callback destroys the attachment and the slider before any gesture starts; each
        // action must then leave the deleted slider alone.
        rig.slider->beforeGesture = [&rig]
        { rig.deleteKnob(); };

        auto input = rig.input();
        row.act (*rig.slider, input);

        // A null pointer confirms the callback ran; the empty log and the unchanged 50 show that
        // no gesture reached the host.
        EXPECT_EQ (rig.slider, nullptr) << row.what;
        EXPECT_EQ (rig.recorder.text(), "") << row.what;
        EXPECT_EQ (rig.parameter.convertFrom0to1 (rig.parameter.getValue()), 50.0f) << row.what;
    }
}

TEST (FeelSliderLifetime, BeforeGestureThatReentersTheSliderIsIgnored)
{
    SliderRig rig;
    auto input = rig.input();
    // From inside its own callback, the slider is pressed with Command, stepped and asked to
    // prepare another gesture; all of these must be ignored.
    rig.slider->beforeGesture = [&rig, &input]
    {
        ++rig.beforeGestureCalls;
        input.press (centre, command);
        rig.slider->applyGridSteps (3, false);
        EXPECT_FALSE (rig.slider->prepareGesture (false));
    };

    input.key (KeyPress::upKey);
    rig.slider->endWheelGesture();

    // Only the arrow key's own single step to 25 survives, and the callback ran once.
    EXPECT_EQ (rig.recorder.text(), "begin 25.00 end");
    EXPECT_EQ (rig.beforeGestureCalls, 1);
}
} // namespace
