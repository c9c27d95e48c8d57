/*
 * Drives a ParameterValueEntry, a typed-value box for the plugin's Drive parameter, through
 * clicks, typing, keys, the wheel and focus changes, and checks what the host sees. BoxRig builds
 * a fresh box inside a headless window and records the parameter's gestures as text such as begin
 * 50.00 end. Each test acts through SyntheticInput and settles before it checks the recorder, the
 * box's editing and error state, its description and what it paints. The box is torn down before
 * the window that holds it, which the rig's member order ensures.
 */
#include "Feels.h"
#include "GestureRecorder.h"
#include "HeadlessWindow.h"
#include "SyntheticInput.h"
#include "TimedRun.h"

#include "plugin/PluginProcessor.h"
#include "support/MessageLoop.h"
#include "toolkit/ui/NumberParsing.h"
#include "toolkit/ui/ParameterValueEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;
using kivo4::testing::GestureRecorder;
using kivo4::testing::SyntheticInput;
using kivo4::ui::ParameterValueEntry;

// Command alone is the reset key and Shift alone the fine key here, matching what hostModifiers
// gives outside Pro Tools.
const auto command = ModifierKeys (ModifierKeys::commandModifier);
const auto shift = ModifierKeys (ModifierKeys::shiftModifier);
// In the label row, above the text field, so a click reaches the box even while it is editing.
const juce::Point<float> inside{40.0f, 8.0f};
// Rejected text sets this as both the box's description and the field's tooltip, until the text
// changes again.
const juce::String percentageMessage = "Invalid value. Enter 0.0 % to 100.0 %";

/** A percentage box as the window makes one for Drive, in a window so that it can take the
    keyboard focus and lose it, with the host's view of the parameter recorded. */
class BoxRig
{
public:
    // Members are built in declaration order, so the processor exists before drive is looked up,
    // and drive exists before the box and recorder that use it.
    BoxRig() :
        drive (*processor.parameters.getParameter ("drive")),
        box (std::make_unique<ParameterValueEntry> (drive, "Drive", "Drive — click to type an exact percentage", nullptr)),
        recorder (processor, drive)
    {
        // The display hook prints one decimal and treats anything within 0.05 of zero as 0.0, so a
        // tiny negative value never reads -0.0 %. The parse hook accepts an optional % suffix.
        box->setTextHooks (
            [] (float value)
            { return juce::String (std::abs (value) < 0.05f ? 0.0f : value, 1) + " %"; },
            [] (const juce::String& text)
            { return kivo4::ui::parseNumberWithSuffix (text, "%"); });

        // The key and wheel tests imply that this feel has a coarse step of 5 and a fine step of
        // 1, starting from the default of 20.
        box->setFeel (kivo4::testing::percentageFeel());
        // Counts announcements from the box, which can outnumber the gestures the host sees.
        box->beforeGesture = [this]
        { ++beforeGestureCalls; };

        // The box and elsewhere sit apart in the window, so focusing elsewhere takes the focus
        // from the box.
        window.addAndMakeVisible (*box);
        box->setBounds (10, 10, 120, 44);
        window.addAndMakeVisible (elsewhere);
        elsewhere.setBounds (200, 10, 50, 50);
    }

    void setParameter (float value)
    {
        // The recorder is cleared afterwards so this setup change never appears in the expected
        // text.
        drive.setValueNotifyingHost (drive.convertTo0to1 (value));
        recorder.clear();
    }

    // Reads back in percent, the units the rows and the recorder use.
    float parameterValue() const { return drive.convertFrom0to1 (drive.getValue()); }

    juce::TextEditor& field()
    {
        // Finds the box's text field by type among its children. Throwing makes a test fail
        // outright rather than use a missing field.
        for (auto* child : box->getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                return *editor;

        throw std::logic_error ("the box has no text field");
    }

    /** Clicks the box open and types over the selected value; an empty text erases it. */
    void clickAndType (const juce::String& text)
    {
        // The press goes to the box to open it, while the typing goes to the field's own input.
        SyntheticInput (*box).press (inside);
        SyntheticInput fieldInput (field());

        if (text.isEmpty())
            fieldInput.key (KeyPress::backspaceKey);
        else
            fieldInput.type (text);

        // Settling lets the typed text reach the box before the caller checks anything.
        kivo4::testing::settle();
    }

    void pressInField (int keyCode)
    {
        SyntheticInput (field()).key (keyCode);
        kivo4::testing::settle();
    }

    // Declared first so it outlives everything that refers to it. Members die in reverse order, so
    // the box goes before elsewhere, the window and the processor.
    FyrelAudioProcessor processor;
    juce::RangedAudioParameter& drive;
    kivo4::testing::HeadlessWindow window;
    juce::Component elsewhere;
    // Held by pointer so tests can delete the box mid-gesture and check that the gesture still
    // ends properly.
    std::unique_ptr<ParameterValueEntry> box;
    // Formats the parameter's gestures as begin, then each value to two decimals, then end.
    GestureRecorder recorder;
    int beforeGestureCalls = 0;
};

TEST (ValueBoxTyping, ReturnAppliesAReadableValueInOneGestureAndKeepsTheBoxOpenOtherwise)
{
    // Each row gives the text typed, the recorder text after Return, and whether the box rejects
    // it. Accepted values arrive in one gesture snapped to tenths: 50.04 becomes 50.00 and 50.06
    // becomes 50.10. Typing the shown 20 sends nothing. abc, 150, -0.1 (outside 0 to 100) and
    // empty text are rejected.
    struct Row
    {
        const char* typed;
        const char* expected;
        bool rejected;
    } rows[] = {
        {"50", "begin 50.00 end", false},
        {"50.04", "begin 50.00 end", false},
        {"50.06 %", "begin 50.10 end", false},
        {"0", "begin 0.00 end", false},
        {"100%", "begin 100.00 end", false},
        {"20", "", false}, // the value already shown
        {"abc", "", true},
        {"150", "", true},
        {"-0.1", "", true},
        {"", "", true},
    };

    for (const auto& row : rows)
    {
        // A fresh rig for each row, so every row starts at the default of 20 with an empty
        // recorder.
        BoxRig rig;
        rig.clickAndType (row.typed);
        // Checked before Return so a row cannot pass just because the box never opened.
        ASSERT_TRUE (rig.box->isEditing()) << row.typed;
        rig.pressInField (KeyPress::returnKey);

        EXPECT_EQ (rig.recorder.text(), row.expected) << row.typed;
        EXPECT_EQ (rig.box->isEditing(), row.rejected) << row.typed;
        EXPECT_EQ (rig.box->hasError(), row.rejected) << row.typed;

        if (row.rejected)
        {
            // Rejected text stays in the field so it can be corrected rather than retyped.
            EXPECT_EQ (rig.field().getText(), row.typed);
            EXPECT_EQ (rig.box->getDescription(), percentageMessage) << row.typed;
            EXPECT_EQ (rig.field().getTooltip(), percentageMessage) << row.typed;
        }
        else
        {
            // An accepted value hides the field and leaves no error description.
            EXPECT_FALSE (rig.field().isVisible()) << row.typed;
            EXPECT_EQ (rig.box->getDescription(), "") << row.typed;
        }
    }
}

TEST (ValueBoxTyping, ChangingRejectedTextClearsTheErrorAtOnce)
{
    BoxRig rig;
    rig.clickAndType ("abc");
    rig.pressInField (KeyPress::returnKey);
    ASSERT_TRUE (rig.box->hasError());

    // The rejected text stays in the field; one more key changes it.
    SyntheticInput (rig.field()).key (KeyPress::backspaceKey);
    kivo4::testing::settle();

    EXPECT_FALSE (rig.box->hasError());
    EXPECT_EQ (rig.box->getDescription(), "");
    // Once the error clears, the field's tooltip falls back to the box's own tooltip.
    EXPECT_EQ (rig.field().getTooltip(), rig.box->getTooltip());

    // Command-A selects all, so the typed 5 replaces the text and Return then commits it in one
    // gesture.
    SyntheticInput (rig.field()).key ('a', command);
    SyntheticInput (rig.field()).type ("5");
    rig.pressInField (KeyPress::returnKey);
    EXPECT_EQ (rig.recorder.text(), "begin 5.00 end");
}

TEST (ValueBoxTyping, UntouchedReturnSendsNothingEvenIfTheParameterMoved)
{
    BoxRig rig;
    SyntheticInput (*rig.box).press (inside);
    // Opening copies the value into the field as it stands at that moment.
    ASSERT_EQ (rig.field().getText(), "20.0 %");

    // The parameter moves while the box is open. Since the text was untouched, Return closes
    // without sending the stale 20, and the box then shows 70.
    rig.setParameter (70.0f);
    rig.pressInField (KeyPress::returnKey);

    EXPECT_EQ (rig.recorder.text(), "");
    EXPECT_FALSE (rig.box->isEditing());
    EXPECT_EQ (rig.box->getShownValue(), 70.0f);
    EXPECT_EQ (rig.parameterValue(), 70.0f);
}

TEST (ValueBoxTyping, EscapeClosesWithoutSending)
{
    BoxRig rig;
    rig.clickAndType ("60");
    rig.pressInField (KeyPress::escapeKey);

    EXPECT_FALSE (rig.box->isEditing());
    EXPECT_EQ (rig.recorder.text(), "");
    // Once the box is closed it does not handle Escape, which leaves the key to the rest of the
    // window.
    EXPECT_FALSE (SyntheticInput (*rig.box).key (KeyPress::escapeKey));
}

TEST (ValueBoxTyping, ClickingElsewhereAppliesValidTextAndDropsInvalidTextSilently)
{
    struct Row
    {
        const char* typed;
        const char* expected;
    } rows[] = {
        {"60", "begin 60.00 end"},
        {"abc", ""},
        {"", ""},
    };

    for (const auto& row : rows)
    {
        BoxRig rig;
        rig.clickAndType (row.typed);
        // Moving the focus stands in for clicking elsewhere. Valid text commits, while invalid or
        // empty text is dropped without showing an error, unlike Return.
        ASSERT_TRUE (rig.window.focus (rig.elsewhere));
        kivo4::testing::settle();

        EXPECT_EQ (rig.recorder.text(), row.expected) << row.typed;
        EXPECT_FALSE (rig.box->isEditing()) << row.typed;
        EXPECT_FALSE (rig.box->hasError()) << row.typed;
    }
}

TEST (ValueBoxClick, ResetClickSetsTheDefaultInOneGestureClosingAnOpenEditFirst)
{
    // typedFirst is null when no edit is open before the press. Drive's default is 20, so a reset
    // from 50 sends 20 and a reset at 20 sends nothing. With 70 typed, the reset closes the edit
    // without committing 70. Command with Shift is not a reset and opens the edit instead.
    struct Row
    {
        const char* what;
        float start;
        const char* typedFirst; // null: no edit open
        ModifierKeys press;
        const char* expected;
    } rows[] = {
        {"away from the default", 50.0f, nullptr, command.withFlags (ModifierKeys::leftButtonModifier), "begin 20.00 end"},
        {"already at the default", 20.0f, nullptr, command.withFlags (ModifierKeys::leftButtonModifier), ""},
        {"with typed text open", 50.0f, "70", command.withFlags (ModifierKeys::leftButtonModifier), "begin 20.00 end"},
        {"with another key held it opens the edit", 50.0f, nullptr, command.withFlags (ModifierKeys::leftButtonModifier | ModifierKeys::shiftModifier), ""},
        {"a right click does nothing", 50.0f, nullptr, ModifierKeys (ModifierKeys::rightButtonModifier), ""},
    };

    for (const auto& row : rows)
    {
        BoxRig rig;
        rig.setParameter (row.start);

        if (row.typedFirst != nullptr)
            rig.clickAndType (row.typedFirst);

        SyntheticInput input (*rig.box);
        // mouseDown is called directly so the row's exact modifier set reaches the box.
        rig.box->mouseDown (input.mouse (inside, row.press));
        kivo4::testing::settle();

        EXPECT_EQ (rig.recorder.text(), row.expected) << row.what;
        // Only the Command-Shift row leaves the box editing.
        EXPECT_EQ (rig.box->isEditing(), row.press == command.withFlags (ModifierKeys::leftButtonModifier | ModifierKeys::shiftModifier)) << row.what;
    }
}

TEST (ValueBoxKeys, ArrowRunIsOneGestureThatEndsAtTheFirstCheckAfter400Ms)
{
    BoxRig rig;
    SyntheticInput input (*rig.box);
    kivo4::testing::TimedRun run;

    // Five up presses paced by TimedRun each step 5, from 20 up to 45, and all fall within one
    // gesture.
    run.stepEvery (5, 100, [&]
                   { EXPECT_TRUE (input.key (KeyPress::upKey)); });

    EXPECT_EQ (rig.recorder.text(), "begin 25.00 30.00 35.00 40.00 45.00 end");
    EXPECT_TRUE (run.endedAtFirstCheckAfterIdle (rig.recorder));
    // beforeGesture runs once per press even though the host sees a single gesture.
    EXPECT_EQ (rig.beforeGestureCalls, 5);
}

TEST (ValueBoxKeys, ARunEndsAtOnceWhenThePointerLeavesTheBoxIsClickedOrLosesFocus)
{
    // Each row starts a run with Up and then Right, both of which step up: 20 to 25, then 30. It
    // then ends the run in a different way. The end must reach the host at once, even when the box
    // itself is deleted.
    struct Row
    {
        const char* what;
        std::function<void (BoxRig&)> act;
        const char* expected;
    } rows[] = {
        {"pointer leaves", [] (BoxRig& rig)
         { rig.box->mouseExit (SyntheticInput (*rig.box).mouse ({200.0f, 200.0f}, {})); },
         "begin 25.00 30.00 end"},
        {"click opens the edit", [] (BoxRig& rig)
         { SyntheticInput (*rig.box).press (inside); },
         "begin 25.00 30.00 end"},
        {"focus moves elsewhere", [] (BoxRig& rig)
         { rig.window.focus (rig.elsewhere); },
         "begin 25.00 30.00 end"},
        {"a new feel", [] (BoxRig& rig)
         { rig.box->setFeel ({}); },
         "begin 25.00 30.00 end"},
        {"the box is disabled", [] (BoxRig& rig)
         { rig.box->setEnabled (false); },
         "begin 25.00 30.00 end"},
        {"the box is deleted", [] (BoxRig& rig)
         { rig.box.reset(); },
         "begin 25.00 30.00 end"},
    };

    for (const auto& row : rows)
    {
        BoxRig rig;
        // The box must hold the focus first, or moving the focus away could not end the run.
        ASSERT_TRUE (rig.window.focus (*rig.box));
        SyntheticInput input (*rig.box);
        input.key (KeyPress::upKey);
        input.key (KeyPress::rightKey);

        row.act (rig);
        EXPECT_EQ (rig.recorder.text(), row.expected) << row.what;
    }
}

TEST (ValueBoxKeys, KeysFollowTheGridAndLeaveModifiedArrowsToOthers)
{
    // Unmodified arrows step the coarse 5 and Shift arrows the fine 1; up and right raise the
    // value, down and left lower it. Command or Alt arrows and Page Up are reported unhandled, so
    // other components can use them.
    struct Row
    {
        int keyCode;
        ModifierKeys keys;
        bool handled;
        const char* expected;
    } rows[] = {
        {KeyPress::upKey, {}, true, "begin 25.00 end"},
        {KeyPress::downKey, shift, true, "begin 19.00 end"},
        {KeyPress::leftKey, {}, true, "begin 15.00 end"},
        {KeyPress::upKey, command, false, ""},
        {KeyPress::upKey, ModifierKeys (ModifierKeys::altModifier), false, ""},
        {KeyPress::pageUpKey, {}, false, ""},
    };

    for (const auto& row : rows)
    {
        BoxRig rig;
        EXPECT_EQ (SyntheticInput (*rig.box).key (row.keyCode, row.keys), row.handled) << row.keyCode;
        // endNow closes the run at once, so the recorder shows end without waiting for the idle
        // timeout.
        rig.box->getCoalescer().endNow();
        EXPECT_EQ (rig.recorder.text(), row.expected) << row.keyCode;
    }

    BoxRig rig;
    // Return opens the edit from the keyboard.
    EXPECT_TRUE (SyntheticInput (*rig.box).key (KeyPress::returnKey));
    EXPECT_TRUE (rig.box->isEditing());
}

TEST (ValueBoxWheel, WheelStepsUnlessEditingOrAButtonIsHeld)
{
    // Editing, or a held mouse button, blocks the wheel entirely.
    struct Row
    {
        const char* what;
        bool editing;
        ModifierKeys mods;
        const char* expected;
    } rows[] = {
        {"a notch steps", false, {}, "begin 25.00 end"},
        {"Shift steps fine", false, shift, "begin 21.00 end"},
        {"nothing while editing", true, {}, ""},
        {"nothing with a button held", false, ModifierKeys (ModifierKeys::leftButtonModifier), ""},
    };

    for (const auto& row : rows)
    {
        BoxRig rig;

        if (row.editing)
            rig.box->beginEdit();

        // 0.5 is one whole notch, so an unmodified notch steps 5 and a Shift notch steps 1.
        SyntheticInput (*rig.box).wheel (0.5f, false, row.mods);
        rig.box->getCoalescer().endNow();
        EXPECT_EQ (rig.recorder.text(), row.expected) << row.what;
    }
}

TEST (ValueBoxLifetime, DisablingWhileEditingClosesWithoutCommitting)
{
    BoxRig rig;
    rig.clickAndType ("70");

    // Disabling the window disables the box inside it. That closes the edit without sending the
    // typed 70.
    rig.window.setEnabled (false);
    kivo4::testing::settle();

    EXPECT_FALSE (rig.box->isEditing());
    EXPECT_FALSE (rig.field().isVisible());
    EXPECT_EQ (rig.recorder.text(), "");
    EXPECT_EQ (rig.parameterValue(), 20.0f);

    // A disabled box refuses to open.
    rig.box->beginEdit();
    EXPECT_FALSE (rig.box->isEditing());
}

TEST (ValueBoxLifetime, BoxDeletedInsideBeforeGestureIsLeftAlone)
{
    struct Row
    {
        const char* what;
        std::function<void (ParameterValueEntry&)> act;
    } rows[] = {
        {"click", [] (auto& box)
         { SyntheticInput (box).press (inside); }},
        {"reset click", [] (auto& box)
         { SyntheticInput (box).press (inside, command); }},
        {"Return key", [] (auto& box)
         { SyntheticInput (box).key (KeyPress::returnKey); }},
        {"arrow key", [] (auto& box)
         { SyntheticInput (box).key (KeyPress::upKey); }},
        {"wheel", [] (auto& box)
         { SyntheticInput (box).wheel (0.5f); }},
    };

    for (const auto& row : rows)
    {
        BoxRig rig;
        rig.setParameter (50.0f);
        // The hook deletes the box through the rig. Every input path must then stop without
        // sending a gesture, so the parameter stays at 50.
        rig.box->beforeGesture = [&rig]
        { rig.box.reset(); };

        // act holds a reference to the box that the hook destroys, so this checks what the box
        // does after beforeGesture returns.
        row.act (*rig.box);
        kivo4::testing::settle();

        EXPECT_EQ (rig.box, nullptr) << row.what;
        EXPECT_EQ (rig.recorder.text(), "") << row.what;
        EXPECT_EQ (rig.parameterValue(), 50.0f) << row.what;
    }
}

TEST (ValueBoxLifetime, ATypedValueEndsItsGestureEvenWhenTheHostDeletesTheBoxAtTheBegin)
{
    BoxRig rig;
    // isValue false with starting true is the gesture's begin. Deleting the box there must still
    // let the gesture end, while the value itself is never sent.
    rig.recorder.onEvent = [&rig] (bool isValue, bool starting)
    {
        if (! isValue && starting)
            rig.box.reset();
    };

    rig.clickAndType ("60");
    rig.pressInField (KeyPress::returnKey);

    EXPECT_EQ (rig.box, nullptr);
    EXPECT_EQ (rig.recorder.text(), "begin end");
}

TEST (ValueBoxGesture, CompleteGestureSendsNothingForAValueTheParameterAlreadyHolds)
{
    BoxRig rig;
    // A SafePointer to the live box and an empty one stand for a box that still exists and one
    // that is gone.
    const juce::Component::SafePointer<ParameterValueEntry> box (rig.box.get());
    const juce::Component::SafePointer<ParameterValueEntry> gone;

    // Rows run in order on one rig. The first row sets 60, so the second row, and the one a single
    // float step above 60, find nothing to send. A gone box or NaN also sends nothing, not even
    // begin and end.
    struct Row
    {
        const char* what;
        float value;
        bool boxAlive;
        const char* expected;
    } rows[] = {
        {"a different value", 60.0f, true, "begin 60.00 end"},
        {"the same value", 60.0f, true, ""},
        {"within float precision of it", std::nextafter (60.0f, 100.0f), true, ""},
        {"the box is gone", 30.0f, false, ""},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), true, ""},
    };

    for (const auto& row : rows)
    {
        rig.recorder.clear();
        ParameterValueEntry::completeGesture (rig.drive, nullptr, row.value, row.boxAlive ? box : gone);
        EXPECT_EQ (rig.recorder.text(), row.expected) << row.what;
    }
}

TEST (ValueBoxPainting, OutlineShowsTheErrorTheFocusAndAnOpenBox)
{
    BoxRig rig;
    rig.box->setColours (juce::Colour (0xFF0C0E11), juce::Colour (0xFFE8E4DA), juce::Colour (0xFFFF1E2D));

    // Samples the middle of the left edge of a fresh snapshot, where the outline lies.
    const auto leftEdge = [&rig]
    {
        const auto image = kivo4::testing::HeadlessWindow::snapshot (*rig.box);
        return image.getPixelAt (0, image.getHeight() / 2);
    };

    // Colours within 24 per channel count as a match, so the check does not depend on exact edge
    // blending.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 24 && std::abs (a.getGreen() - b.getGreen()) <= 24 && std::abs (a.getBlue() - b.getBlue()) <= 24;
    };

    // The third colour given to setColours is the focus outline, and an idle box must not show it
    // at the edge.
    const auto idle = leftEdge();
    EXPECT_FALSE (near (idle, juce::Colour (0xFFFF1E2D)));

    // Opened in a host that keeps the keyboard focus in its own window: nothing here holds the
    // focus, yet the open box looks edited, and no longer once it closes.
    rig.window.setHoldsSystemFocus (false);
    rig.box->beginEdit();
    ASSERT_TRUE (rig.box->isEditing());
    ASSERT_FALSE (rig.box->hasKeyboardFocus (true));
    const auto openUnfocused = leftEdge();
    EXPECT_TRUE (near (openUnfocused, juce::Colour (0xFFFF1E2D))) << openUnfocused.toDisplayString (true);
    // cancelEdit closes the box, and the outline goes away again without any focus change.
    rig.box->cancelEdit();
    EXPECT_FALSE (near (leftEdge(), juce::Colour (0xFFFF1E2D)));
    rig.window.setHoldsSystemFocus (true);

    // With real focus, the same outline shows on a closed box.
    ASSERT_TRUE (rig.window.focus (*rig.box));
    const auto focused = leftEdge();
    EXPECT_TRUE (near (focused, juce::Colour (0xFFFF1E2D))) << focused.toDisplayString (true);

    rig.clickAndType ("abc");
    rig.pressInField (KeyPress::returnKey);
    ASSERT_TRUE (rig.box->hasError());
    const auto rejected = leftEdge();
    // A rejected value paints a separate error outline, which is checked against its own colour.
    EXPECT_TRUE (near (rejected, juce::Colour (0xFFFF8677))) << rejected.toDisplayString (true);
}
} // namespace
