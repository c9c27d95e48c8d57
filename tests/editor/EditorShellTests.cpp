/*
 * Checks the editor's fixed texts (title, description, component names, tooltips and accessibility
 * titles) and what happens when the window closes in the middle of a gesture or while a value is
 * being typed. The first test builds its own EditorRig. The others use the OpenWindow fixture for
 * its rig, its pointer driver and its logOf and textFieldOf helpers. Each gesture log is taken
 * before the editor is reset, so the counts read afterwards include anything the editor sends
 * while it is being destroyed.
 */
#include "OpenWindow.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The window as composed: its texts, and that closing it never leaves a host gesture open or
// commits a value the user was still typing.

namespace
{
using fyrel::test::EditorRig;

// The expected texts are written as escaped UTF-8 bytes. A plain const char* would be read by
// juce::String as ASCII, so they must be decoded before comparing.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

using fyrel::test::OpenWindow;
} // namespace

TEST (EditorShell, TextsAreTheProductsOwnToTheLastCharacter)
{
    EditorRig rig;
    auto& editor = rig.open();

    EXPECT_EQ (editor.getTitle(), "Fyrel Saturator");
    EXPECT_EQ (editor.getDescription(), "Saturator: one tuned sound with measured weight, punch, and loudness contracts");
    EXPECT_EQ (editor.coal.getName(), "coal");
    EXPECT_EQ (editor.readout.getName(), "Input and output peak dBFS; power and Auto state");

    // Each row names one control twice: once as the tooltip client and once as the component,
    // because the tooltip and the title come through different base classes. Then come the
    // expected tooltip bytes and the expected accessibility title.
    const std::tuple<juce::SettableTooltipClient*, const juce::Component*, const char*, const char*> tips[] {
        { &editor.driveKnob, &editor.driveKnob, "DRIVE \xe2\x80\x94 the one sound, deeper; 0\xe2\x80\x93 100 %. Drag; SHIFT = fine; wheel = 5 % steps; double-click = 20 %", "Drive" },
        { &editor.toneKnob, &editor.toneKnob, "TONE \xe2\x80\x94 tilt around 800 Hz on the saturated path; \xc2\xb1 6 dB. Wheel = 0.5 dB steps; double-click = 0 dB", "Tone" },
        { &editor.mixKnob, &editor.mixKnob, "MIX \xe2\x80\x94 parallel blend, dry stays time-aligned; 0\xe2\x80\x93 100 %. Wheel = 5 % steps; double-click = 100 %", "Mix" },
        { &editor.outputKnob, &editor.outputKnob, "OUTPUT \xe2\x80\x94 final trim; \xc2\xb1 12 dB. Wheel = 0.5 dB steps; double-click = 0 dB", "Output" },
        { &editor.autoButton, &editor.autoButton, "AUTO \xe2\x80\x94 loudness-matched Drive (\xc2\xb1 0.5 LU measured); click or press A to defeat", "Auto loudness compensation" },
        { &editor.powerButton, &editor.powerButton, "POWER \xe2\x80\x94 honest bypass: off passes the input bit-exactly; press B to toggle", "Power" },
        { &editor.optionsButton, &editor.optionsButton, "Options \xe2\x80\x94 input calibration, presets, tooltips, keyboard shortcuts; press O", "Options" },
        { &editor.prevButton, &editor.prevButton, "Previous starting point \xe2\x80\x94 load the previous source setting; [ key", "Previous starting point" },
        { &editor.presetNameButton, &editor.presetNameButton, "Starting points \xe2\x80\x94 choose a source setting, or one you saved; Input Cal stays where you set it", "Starting points" },
        { &editor.nextButton, &editor.nextButton, "Next starting point \xe2\x80\x94 load the next source setting; ] key", "Next starting point" },
    };

    for (const auto& [tipped, component, tooltip, title] : tips)
    {
        EXPECT_EQ (tipped->getTooltip(), utf8 (tooltip)) << title;
        EXPECT_EQ (component->getTitle(), title);
        // Every tipped control must take keyboard focus, so it can be reached without a mouse.
        EXPECT_TRUE (component->getWantsKeyboardFocus()) << title;
    }

    EXPECT_EQ (editor.optionsButton.getDescription(), "Input calibration, presets, tooltips and the shortcut guide");
    EXPECT_EQ (editor.optionsButton.getName(), "options");

    const std::pair<const char*, const char*> boxTips[] {
        { "Drive", "percentage" }, { "Tone", "dB value" }, { "Mix", "percentage" }, { "Output", "dB value" }
    };

    // Indices 0 to 3 are drive, tone, mix and output, the same order the layout table uses.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (editor.valueBoxes[i]->getTooltip(),
                   juce::String (boxTips[i].first) + utf8 (" \xe2\x80\x94 click to type an exact ") + boxTips[i].second + "; Enter applies, Escape cancels");

    // The two display-only components refuse focus, so tabbing passes over them.
    EXPECT_FALSE (editor.coal.getWantsKeyboardFocus());
    EXPECT_FALSE (editor.readout.getWantsKeyboardFocus());
}

TEST_F (OpenWindow, ValueBoxesWriteTheirUnitsAndZeroWithoutAMinusSign)
{
    // -1.234 dB must show as -1.23. The -0.004 dB value rounds to zero at two decimals and must
    // show with no minus sign.
    rig.set ("drive", 20.0f);
    rig.set ("tone", -1.234f);
    rig.set ("mix", 0.0f);
    rig.set ("output", -0.004f);
    // Parameter changes reach the boxes through the message loop, so it runs briefly before the
    // boxes are read.
    fyrel::test::runMessageLoopFor (50);

    // A box opens its text field with the value as it shows it.
    const char* expected[] { "20.0 %", "-1.23 dB", "0.0 %", "0.00 dB" };

    for (size_t i = 0; i < 4; ++i)
    {
        auto& box = *rig.editor->valueBoxes[i];
        // Each box is opened and then cancelled, so nothing is committed and the next box starts
        // with no field open.
        box.beginEdit();
        ASSERT_NE (textFieldOf (box), nullptr);
        EXPECT_EQ (textFieldOf (box)->getText(), expected[i]);
        box.cancelEdit();
    }
}

TEST_F (OpenWindow, ClosingInTheMiddleOfAKnobDragEndsItsGestureOnce)
{
    auto drive = logOf ("drive");
    auto& knob = rig.editor->driveKnob;
    const auto centre = knob.getLocalBounds().getCentre().toFloat();

    pointer.press (knob, centre, juce::ModifierKeys::leftButtonModifier);
    // An upward drag after the press starts the knob's gesture, as the assertions confirm.
    pointer.dragTo (knob, centre - juce::Point<float> (0.0f, 40.0f));
    ASSERT_EQ (drive.begins, 1);
    ASSERT_EQ (drive.ends, 0);

    // Destroying the editor mid-drag must send exactly one end for the gesture that is still open.
    rig.editor.reset();
    EXPECT_EQ (drive.begins, 1);
    EXPECT_EQ (drive.ends, 1);
}

TEST_F (OpenWindow, ClosingInTheMiddleOfAWheelGestureEndsItOnce)
{
    auto mix = logOf ("mix");
    // One wheel step opens a gesture that stays open after the event, hence no end yet.
    pointer.wheel (rig.editor->mixKnob, -0.5f);
    ASSERT_EQ (mix.begins, 1);
    ASSERT_EQ (mix.ends, 0);

    rig.editor.reset();
    EXPECT_EQ (mix.begins, 1);
    EXPECT_EQ (mix.ends, 1);

    // Running the loop after destruction gives any leftover timer a chance to fire, and a second
    // end would show up here.
    fyrel::test::runMessageLoopFor (600);
    EXPECT_EQ (mix.ends, 1) << "the gesture's timer must not end it again";
}

TEST_F (OpenWindow, ClosingWhileAValueIsBeingTypedCommitsNothing)
{
    auto tone = logOf ("tone");
    auto& box = *rig.editor->valueBoxes[1];
    const auto before = rig.processor.rawTone->load();

    box.beginEdit();
    auto* field = textFieldOf (box);
    ASSERT_NE (field, nullptr);
    // The text changes with notification, as typing would, but without Enter, so the value has not
    // been applied.
    field->setText ("4.5", juce::sendNotification);

    rig.editor.reset();
    // The loop runs so that any deferred commit would have happened before the checks.
    fyrel::test::runMessageLoopFor (100);

    EXPECT_EQ (rig.processor.rawTone->load(), before);
    // No gesture should even begin, because the typed value was never applied.
    EXPECT_EQ (tone.begins, 0);
    EXPECT_EQ (tone.ends, 0);
}

TEST_F (OpenWindow, AKnobDragClosesAnOpenValueBoxWithoutCommittingIt)
{
    auto& box = *rig.editor->valueBoxes[0];
    box.beginEdit();
    textFieldOf (box)->setText ("99", juce::sendNotification);

    auto& knob = rig.editor->driveKnob;
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // A press and release on the knob is enough to close the open box.
    pointer.press (knob, centre, juce::ModifierKeys::leftButtonModifier);
    pointer.release (knob, centre);

    EXPECT_FALSE (box.isEditing());
    // The 99 typed into the box must not reach the drive parameter.
    EXPECT_NE (rig.processor.rawDrive->load(), 99.0f);
}
