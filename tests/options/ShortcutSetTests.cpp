/*
 * Tests ShortcutSet: how keyLabelFor and modifierLabelFor turn presses and modifier sets into
 * upper-case labels, how add records rows under currentSection, and how perform sends a press to a
 * row. perform runs the first row that both has an action and holds a matching press, and returns
 * whether one ran. commandIsControl lets the expected labels hold both where command and control
 * are one modifier flag and where they are two. A row's action may rebuild the set while perform
 * runs it.
 */
#include "toolkit/ui/HostModifiers.h"
#include "toolkit/ui/ShortcutSet.h"

#include <gtest/gtest.h>

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;
using kivo4::ui::ShortcutSet;

// Where the two flags are equal, command is labelled CTRL, and a press with both names CTRL once,
// as in the every-modifier case.
constexpr bool commandIsControl = ModifierKeys::commandModifier == ModifierKeys::ctrlModifier;

TEST (ShortcutKeyLabel, NamesModifiersInOrderThenTheKey)
{
    struct Case
    {
        const char* what;
        KeyPress press;
        juce::String expected;
    };

    // Modifiers come in the order CMD, CTRL, ALT, SHIFT before the key. A typed character takes
    // priority over the key code, and both backspace and forward delete read DELETE.
    const Case cases[]{
        {"command with shift and s", KeyPress ('s', ModifierKeys::commandModifier | ModifierKeys::shiftModifier, 0),
         commandIsControl ? "CTRL SHIFT S" : "CMD SHIFT S"},
        {"command with z", KeyPress ('z', ModifierKeys::commandModifier, 0), commandIsControl ? "CTRL Z" : "CMD Z"},
        {"every modifier", KeyPress ('k', ModifierKeys::commandModifier | ModifierKeys::ctrlModifier | ModifierKeys::altModifier | ModifierKeys::shiftModifier, 0),
         commandIsControl ? "CTRL ALT SHIFT K" : "CMD CTRL ALT SHIFT K"},
        {"control with option and a digit", KeyPress ('7', ModifierKeys::ctrlModifier | ModifierKeys::altModifier, 0), "CTRL ALT 7"},
        {"escape alone", KeyPress (KeyPress::escapeKey), "ESC"},
        {"shift with tab", KeyPress (KeyPress::tabKey, ModifierKeys::shiftModifier, 0), "SHIFT TAB"},
        {"return", KeyPress (KeyPress::returnKey), "ENTER"},
        {"space", KeyPress (KeyPress::spaceKey), "SPACE"},
        {"backspace", KeyPress (KeyPress::backspaceKey), "DELETE"},
        {"forward delete", KeyPress (KeyPress::deleteKey), "DELETE"},
        {"up arrow", KeyPress (KeyPress::upKey), "UP"},
        {"down arrow", KeyPress (KeyPress::downKey), "DOWN"},
        {"left arrow", KeyPress (KeyPress::leftKey), "LEFT"},
        {"right arrow", KeyPress (KeyPress::rightKey), "RIGHT"},
        {"a bare question mark", KeyPress ('?', {}, '?'), "?"},
        {"a question mark typed with shift", KeyPress ('/', ModifierKeys::shiftModifier, '?'), "SHIFT ?"},
        {"the typed character wins over the key code", KeyPress ('1', {}, '!'), "!"},
        {"a letter key code is upper-cased", KeyPress ('a'), "A"},
        {"a bracket", KeyPress ('['), "["},
        {"a key without a character", KeyPress (KeyPress::F5Key), "F5"},
        {"page down", KeyPress (KeyPress::pageDownKey), "PAGE DOWN"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (ShortcutSet::keyLabelFor (c.press), c.expected) << c.what;
}

TEST (ShortcutKeyLabel, TheHostsGestureModifiersAreNamedAsTheKeysThatMakeThem)
{
    // The sheet's "fine" and "reset" rows name the modifiers the sliders really use in each host.
    const auto proTools = kivo4::ui::detail::modifiersForHost (true);
    const auto others = kivo4::ui::detail::modifiersForHost (false);

    EXPECT_EQ (ShortcutSet::modifierLabelFor (proTools.fine), commandIsControl ? "CTRL" : "CMD");
    EXPECT_EQ (ShortcutSet::modifierLabelFor (proTools.reset), "ALT");
    EXPECT_EQ (ShortcutSet::modifierLabelFor (others.fine), "SHIFT");
    EXPECT_EQ (ShortcutSet::modifierLabelFor (others.reset), commandIsControl ? "CTRL" : "CMD");
    // An empty modifier set gives an empty label.
    EXPECT_EQ (ShortcutSet::modifierLabelFor ({}), "");
}

TEST (ShortcutSet, RowsKeepTheirSectionLabelPressesAndAction)
{
    ShortcutSet set;
    auto ran = 0;

    // The four-argument form takes presses, the keys text, a description and an action. This row
    // has no presses and no action, so it only documents a gesture.
    set.add ({}, "Drag", "Adjust", {});
    // currentSection applies only to rows added afterwards, so the row added above keeps an empty
    // section.
    set.currentSection = "FYREL";
    // The three-argument form builds the keys text from the press with keyLabelFor, which gives
    // "A". add returns the set, so calls can be chained.
    set.add (KeyPress ('a'), "Toggle AUTO loudness match", [&]
             { ++ran; })
        .add ({}, "Wheel on Drive, Mix", "Step 5 %; SHIFT = 1 %", {});

    ASSERT_EQ (set.rows.size(), 3u);
    EXPECT_EQ (set.rows[0].section, "");
    EXPECT_EQ (set.rows[0].keys, "Drag");
    EXPECT_TRUE (set.rows[0].keyPresses.isEmpty());
    EXPECT_EQ (set.rows[1].section, "FYREL");
    EXPECT_EQ (set.rows[1].keys, "A");
    EXPECT_EQ (set.rows[1].description, "Toggle AUTO loudness match");
    EXPECT_EQ (set.rows[1].keyPresses, juce::Array<KeyPress> ({KeyPress ('a')}));
    EXPECT_EQ (set.rows[2].section, "FYREL");

    // A copied row carries its action with it: the sheet shows copies.
    const auto copy = set.rows[1];
    copy.action();
    EXPECT_EQ (ran, 1);
}

TEST (ShortcutSet, APressRunsTheFirstMatchingRowWithAnAction)
{
    std::vector<juce::String> ran;
    // note returns an action that records the given name in ran when perform runs it.
    const auto note = [&ran] (const char* name)
    { return [&ran, name]
      { ran.emplace_back (name); }; };

    ShortcutSet set;
    set.currentSection = "FYREL";
    // Has a press but no action. perform skips it, so the later x row at the end is the one that
    // runs.
    set.add ({KeyPress ('x')}, "X", "documents x only", {});
    set.add (KeyPress ('a'), "auto", note ("auto"));
    // Repeats the press of the row above, so it can never run: the first match wins.
    set.add (KeyPress ('a'), "auto again", note ("second auto"));
    set.add (KeyPress ('s', ModifierKeys::shiftModifier, 0), "shifted s", note ("shift s"));
    set.add ({KeyPress ('['), KeyPress (KeyPress::leftKey)}, "[ LEFT", "previous", note ("previous"));
    set.add ({KeyPress ('x')}, "X", "x", note ("x"));
    // Has an action but no presses, so no press can reach it.
    set.add ({}, "Wheel", "gesture only", note ("gesture"));

    struct Case
    {
        const char* what;
        KeyPress press;
        const char* expectedRow; // nullptr: no row runs and the press is not used
    };

    // The letter case of the key code does not matter, but modifiers must match exactly: shift a
    // and command a reach no row. Either press of a row with several presses runs it.
    const Case cases[]{
        {"plain a", KeyPress ('a'), "auto"},
        {"a typed as upper case", KeyPress ('A', {}, 'A'), "auto"},
        {"a with its text character", KeyPress ('a', {}, 'a'), "auto"},
        {"shift a", KeyPress ('a', ModifierKeys::shiftModifier, 'A'), nullptr},
        {"command a", KeyPress ('a', ModifierKeys::commandModifier, 0), nullptr},
        {"shift s", KeyPress ('s', ModifierKeys::shiftModifier, 'S'), "shift s"},
        {"plain s", KeyPress ('s'), nullptr},
        {"second press of a row", KeyPress (KeyPress::leftKey), "previous"},
        {"first press of a row", KeyPress ('['), "previous"},
        {"a row without an action is passed over", KeyPress ('x'), "x"},
        {"unbound key", KeyPress ('q'), nullptr},
    };

    for (const auto& c : cases)
    {
        ran.clear();
        // perform returns true only when a row ran. False leaves the press for other handlers.
        EXPECT_EQ (set.perform (c.press), c.expectedRow != nullptr) << c.what;

        const auto expected = c.expectedRow != nullptr ? std::vector<juce::String> ({c.expectedRow})
                                                       : std::vector<juce::String>();
        EXPECT_EQ (ran, expected) << c.what;
    }
}

TEST (ShortcutSet, ARowMayChangeTheSetWhileItRuns)
{
    ShortcutSet set;
    auto ran = 0;
    // The action empties rows and refills them with 64 new rows that have no action.
    set.add (KeyPress ('r'), "rebuild", [&]
             {
                 ++ran;
                 set.rows.clear();

                 for (int i = 0; i < 64; ++i)
                     set.add (KeyPress ('n'), "new", {}); });

    // perform still returns true although the row that ran no longer exists, and the rebuilt rows
    // remain.
    EXPECT_TRUE (set.perform (KeyPress ('r')));
    EXPECT_EQ (ran, 1);
    EXPECT_EQ (set.rows.size(), 64u);
}
} // namespace
