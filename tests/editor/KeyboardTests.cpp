/*
 * Sends keys to the editor through its peer and compares a snapshot of everything a shortcut could
 * change with an expected snapshot. The table test runs every case twice: once with the editor
 * focused, and once with the host keeping the system focus and forwarding keys. It builds a fresh
 * window for each case so no state carries over. Before sets up the starting state through the
 * same key path or beginEdit, pressAndLook presses and reads back, and menus are dismissed and the
 * loop run between cases. The fixture tests record the A and B toggles' gestures, read the
 * shortcut sheet's rows, and send Escape straight to keyPressed.
 */
#include "../feel/support/GestureRecorder.h"
#include "OpenWindow.h"

#include "presets/StartingPoints.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The window's keyboard: the single-key shortcuts, the shortcut sheet's keys, and the rows the
// sheet lists. Keys go in through the window's peer, as the system delivers them.

namespace
{
using fyrel::test::WindowOnDesktop;
using juce::KeyPress;
using juce::ModifierKeys;

/** What the window is doing before the key arrives. */
enum class Before
{
    nothing,
    sheetShown,
    // Opens the drive box, index 0, which is the box pressAndLook reads the typed text from.
    typingAValue,
    presetMenuOpen,
    optionsMenuOpen,
};

/** What a key did: whether a component used it, and everything a shortcut could change. */
struct Outcome
{
    // press's result: true when some component consumed the key, false when it would pass on to
    // the host.
    bool used = false;
    // Normalised parameter values; 1 is on, and a toggle from the start state leaves 0.
    float autoValue = 1.0f, powerValue = 1.0f;
    juce::String presetName;
    bool sheetShown = false;
    // The number of children beyond the baseline that are not the shortcut sheet, so an open popup
    // menu counts as 1.
    int menus = 0;
    // The drive box field's text, left empty when no field is open.
    juce::String typed;

    // std::tie compares the fields in order; all of them must match for two outcomes to be equal.
    bool operator== (const Outcome& other) const
    {
        return std::tie (used, autoValue, powerValue, presetName, sheetShown, menus, typed)
               == std::tie (other.used, other.autoValue, other.powerValue, other.presetName, other.sheetShown, other.menus, other.typed);
    }
};

// GoogleTest uses this printer to show both outcomes when a case fails.
std::ostream& operator<< (std::ostream& stream, const Outcome& o)
{
    return stream << "used " << o.used << ", auto " << o.autoValue << ", power " << o.powerValue << ", name \"" << o.presetName
                  << "\", sheet " << o.sheetShown << ", menus " << o.menus << ", typed \"" << o.typed << "\"";
}

/** Where the window system's keyboard focus is when the keys arrive at the plug-in's window. */
enum class Host
{
    /** The window holds it, and the editor has the framework's focus, as after a click. */
    givesTheWindowTheFocus,
    /** The host's own window holds it and the host sends the keys on to the plug-in's window,
        where nothing holds the framework's focus. */
    keepsTheFocusAndForwardsKeys,
};

struct FocusedWindow : WindowOnDesktop
{
    FyrelAudioProcessorEditor& editor = *rig.editor;
    // Taken when the fixture is built, before prepare opens anything. It relies on editor being
    // declared first, so the reference is bound when this initialiser runs.
    const int childrenWithoutMenus = editor.getNumChildComponents();

    explicit FocusedWindow (Host host = Host::givesTheWindowTheFocus)
    {
        // Focus is given first. For a forwarding host it is then taken away through the peer,
        // leaving no component focused, which the table test checks.
        window.focus (editor);

        if (host == Host::keepsTheFocusAndForwardsKeys)
        {
            window.getPeer()->handleFocusLoss();
            window.setHoldsSystemFocus (false);
        }
    }

    void prepare (Before before)
    {
        switch (before)
        {
            case Before::nothing: break;
            case Before::sheetShown: press (KeyPress ('?', {}, '?')); break;
            case Before::typingAValue: editor.valueBoxes[0]->beginEdit(); break;
            // The preparation uses the same key path as the cases, so a broken P or O shortcut
            // also shows up here.
            case Before::presetMenuOpen: press (KeyPress ('p')); break;
            case Before::optionsMenuOpen: press (KeyPress ('o')); break;
        }
    }

    Outcome pressAndLook (const KeyPress& key)
    {
        Outcome outcome;
        outcome.used = press (key);
        outcome.autoValue = rig.processor.parameters.getParameter ("auto")->getValue();
        outcome.powerValue = rig.processor.parameters.getParameter ("power")->getValue();
        outcome.presetName = editor.presetNameButton.getButtonText();
        outcome.sheetShown = editor.shortcutSheet != nullptr && editor.shortcutSheet->isVisible();
        // Example: a baseline of 20 children with the preset menu open gives 21 - 20 - 0 = 1. The
        // sheet is subtracted because it is a child but not a menu.
        outcome.menus = (int) editor.getChildren().size() - childrenWithoutMenus - (editor.shortcutSheet != nullptr ? 1 : 0);

        if (auto* field = textFieldOf (*editor.valueBoxes[0]))
            outcome.typed = field->getText();

        return outcome;
    }
};

struct Keyboard : ::testing::Test, FocusedWindow
{
};
} // namespace

// Every case expects the full outcome, so a key that changes anything beyond what its row states
// will fail.
TEST (KeyboardShortcuts, EachKeyDoesWhatTheSheetSaysAndNothingElse)
{
    struct Case
    {
        const char* what;
        Before before;
        KeyPress key;
        Outcome expected;
    };

    const auto shift = ModifierKeys (ModifierKeys::shiftModifier);
    // From "Default", ] moves to the table's first entry and [ wraps round to its last.
    const auto first = fyrel::presets::table.front().name, last = fyrel::presets::table.back().name;
    // The baseline snapshot: AUTO and POWER on, preset "Default", no sheet, no menus and no text,
    // with only the used flag chosen.
    const auto unchanged = [] (bool used) { Outcome o; o.used = used; o.presetName = "Default"; return o; };
    // Starts from a used baseline and applies the case's changes to it.
    const auto with = [&unchanged] (std::function<void (Outcome&)> change) { auto o = unchanged (true); change (o); return o; };

    // Modified keys (SHIFT + A, CTRL + B) are not shortcuts. While the sheet shows, A and ? are
    // left unused and the sheet stays. While typing, characters go into the box as text, and a key
    // code with no character is not consumed.
    const Case cases[] {
        { "A toggles AUTO", Before::nothing, KeyPress ('a'), with ([] (Outcome& o) { o.autoValue = 0.0f; }) },
        { "A's key code in upper case too", Before::nothing, KeyPress ('A'), with ([] (Outcome& o) { o.autoValue = 0.0f; }) },
        { "SHIFT + A is another key", Before::nothing, KeyPress ('a', shift, 'A'), unchanged (false) },
        { "CTRL + B is another key", Before::nothing, KeyPress ('b', ModifierKeys::ctrlModifier, 0), unchanged (false) },
        { "B toggles POWER", Before::nothing, KeyPress ('b'), with ([] (Outcome& o) { o.powerValue = 0.0f; }) },
        { "P opens the starting points", Before::nothing, KeyPress ('p'), with ([] (Outcome& o) { o.menus = 1; }) },
        { "P again while they are open", Before::presetMenuOpen, KeyPress ('p'), with ([] (Outcome& o) { o.menus = 1; }) },
        { "O opens the options", Before::nothing, KeyPress ('o'), with ([] (Outcome& o) { o.menus = 1; }) },
        { "O again while they are open", Before::optionsMenuOpen, KeyPress ('o'), with ([] (Outcome& o) { o.menus = 1; }) },
        { "] steps to the first starting point", Before::nothing, KeyPress (']'), with ([first] (Outcome& o) { o.presetName = first; }) },
        { "[ steps back round to the last", Before::nothing, KeyPress ('['), with ([last] (Outcome& o) { o.presetName = last; }) },
        { "? with SHIFT shows the sheet", Before::nothing, KeyPress ('/', shift, '?'), with ([] (Outcome& o) { o.sheetShown = true; }) },
        { "? without SHIFT too", Before::nothing, KeyPress ('?', {}, '?'), with ([] (Outcome& o) { o.sheetShown = true; }) },
        { "ESC with no sheet goes to the host", Before::nothing, KeyPress (KeyPress::escapeKey), unchanged (false) },
        { "an unbound key goes to the host", Before::nothing, KeyPress ('x'), unchanged (false) },
        { "ESC closes the sheet", Before::sheetShown, KeyPress (KeyPress::escapeKey), unchanged (true) },
        { "the sheet lets A through to the host", Before::sheetShown, KeyPress ('a'), with ([] (Outcome& o) { o.used = false; o.sheetShown = true; }) },
        { "? again while it shows", Before::sheetShown, KeyPress ('?', {}, '?'), with ([] (Outcome& o) { o.used = false; o.sheetShown = true; }) },
        { "a value box takes A as text", Before::typingAValue, KeyPress ('a', {}, 'a'), with ([] (Outcome& o) { o.typed = "a"; }) },
        { "a value box takes ? as text", Before::typingAValue, KeyPress ('/', shift, '?'), with ([] (Outcome& o) { o.typed = "?"; }) },
        { "a value box takes ] as text", Before::typingAValue, KeyPress (']', {}, ']'), with ([] (Outcome& o) { o.typed = "]"; }) },
        { "a value box takes P as text", Before::typingAValue, KeyPress ('p', {}, 'p'), with ([] (Outcome& o) { o.typed = "p"; }) },
        { "a bare key code while typing is not a shortcut either", Before::typingAValue, KeyPress ('b'), unchanged (false) },
        { "ESC cancels the typing", Before::typingAValue, KeyPress (KeyPress::escapeKey), unchanged (true) },
    };

    for (const auto host : { Host::givesTheWindowTheFocus, Host::keepsTheFocusAndForwardsKeys })
    {
        const auto where = host == Host::givesTheWindowTheFocus ? "" : ", the host keeping the focus";

        for (const auto& c : cases)
        {
            FocusedWindow fresh (host);
            // Confirms each fixture produced the intended focus state before the case runs.
            ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent() == nullptr, host == Host::keepsTheFocusAndForwardsKeys) << where;
            fresh.prepare (c.before);

            // The value box starts its text from the value shown; the case types over a selection.
            if (c.before == Before::typingAValue)
                if (auto* field = FocusedWindow::textFieldOf (*fresh.editor.valueBoxes[0]))
                    field->setText ({}, juce::dontSendNotification);

            EXPECT_EQ (fresh.pressAndLook (c.key), c.expected) << c.what << where;
            // Popup menus are global to the process, so they are dismissed and the loop run before
            // the next case builds its window.
            juce::PopupMenu::dismissAllActiveMenus();
            fyrel::test::runMessageLoopFor (20);
        }
    }
}

TEST_F (Keyboard, EachToggleIsOneGestureOnItsParameter)
{
    // The recorders are attached before the presses so every begin and end is captured.
    kivo4::testing::GestureRecorder autoLog (rig.processor, *rig.processor.parameters.getParameter ("auto"));
    kivo4::testing::GestureRecorder powerLog (rig.processor, *rig.processor.parameters.getParameter ("power"));

    press (KeyPress ('a'));
    press (KeyPress ('a'));
    press (KeyPress ('b'));

    // Two A presses give two separate gestures, first to 0 and then back to 1, and each one is
    // closed before the next begins.
    EXPECT_EQ (autoLog.text(), "begin 0.00 end begin 1.00 end");
    EXPECT_EQ (powerLog.text(), "begin 0.00 end");
    EXPECT_EQ (autoLog.faults() + powerLog.faults(), "");
}

TEST_F (Keyboard, TheSheetListsTheTwentyRowsUnderTheirSections)
{
    press (KeyPress ('?', {}, '?'));
    ASSERT_NE (editor.shortcutSheet, nullptr);

    // The 20 rows in display order: seven under CONTROLS, then thirteen in the second section.
    const std::vector<std::tuple<juce::String, juce::String, juce::String>> expected {
        { "CONTROLS", "Drag", "Adjust" },
        { "CONTROLS", "SHIFT + drag", "Fine adjust, 10x finer" },
        { "CONTROLS", "Wheel", "Step on the parameter grid" },
        { "CONTROLS", "SHIFT + wheel", "Fine steps" },
        { "CONTROLS", "Double-click", "Reset to default; value box: type an exact value" },
        { "CONTROLS", "CTRL + click", "Reset to default" },
        { "CONTROLS", "ARROWS", "Nudge one grid step; SHIFT = fine" },
        { "FYREL", "A", "Toggle AUTO loudness match" },
        { "FYREL", "B", "Toggle POWER (honest bypass)" },
        { "FYREL", "P", "Open the starting points menu" },
        { "FYREL", "O", "Open the options menu" },
        { "FYREL", "[", "Previous starting point" },
        { "FYREL", "]", "Next starting point" },
        { "FYREL", "?", "Open this shortcut sheet" },
        { "FYREL", "ESC", "Close this sheet" },
        { "FYREL", "Wheel on Drive, Mix", "Step 5 %; SHIFT = 1 %" },
        { "FYREL", "Wheel on Tone, Output", "Step 0.5 dB; SHIFT = 0.1 dB" },
        { "FYREL", "Double-click a knob", "Reset: Drive 20 %, Mix 100 %, Tone and Output 0 dB" },
        { "FYREL", "Click a value / ENTER", "Type an exact value; ESC cancels" },
        { "FYREL", "Fine gestures", "The precision readouts show sub-frame changes" },
    };

    std::vector<std::tuple<juce::String, juce::String, juce::String>> listed;

    for (const auto& row : editor.shortcutSheet->getList().rows)
        listed.emplace_back (row.section, row.keys, row.description);

    // Vector equality checks the order of the rows as well as their content.
    EXPECT_EQ (listed, expected);
}

TEST_F (Keyboard, EscapeReachingTheWindowClosesTheSheetAsTheSheetDoes)
{
    press (KeyPress ('?', {}, '?'));
    ASSERT_NE (editor.shortcutSheet, nullptr);
    auto closes = 0;
    // Counts the closes, so a second close, or none, fails the test.
    editor.shortcutSheet->onClose = [&closes] { ++closes; };

    // The window has the focus back, as after a click on the plate behind the sheet's card.
    window.focus (editor);
    // Sent straight to keyPressed rather than through the peer, so the editor itself must handle
    // Escape by closing the sheet through its own close path, firing onClose once.
    EXPECT_TRUE (editor.keyPressed (KeyPress (KeyPress::escapeKey)));

    EXPECT_FALSE (editor.shortcutSheet->isVisible());
    EXPECT_EQ (closes, 1);
}
