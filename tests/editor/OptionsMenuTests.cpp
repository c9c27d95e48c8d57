#include "../feel/support/GestureRecorder.h"
#include "OpenWindow.h"

#include "presets/StartingPoints.h"
#include "support/MessageLoop.h"
#include "toolkit/ui/SharedSettingsFile.h"

#include <gtest/gtest.h>

// The options menu: the calibration trims and their ticks, the starting points and user presets
// in its sub-menu, and the user options, chosen as a user does, with the keyboard in the open
// menu.

namespace
{
using fyrel::test::OpenWindow;
using juce::KeyPress;
namespace settings = kivo4::ui::detail;

/** An item of a menu, found by its text, with the menu that holds it. */
const juce::PopupMenu::Item* find (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();

    return nullptr;
}

/** Chooses an item as the open menu would: its own action runs. */
void choose (const juce::PopupMenu& menu, const juce::String& text)
{
    const auto* item = find (menu, text);
    ASSERT_TRUE (item != nullptr && item->action != nullptr) << text;
    const auto action = item->action;
    action();
}

/** A copy of the sub-menu under an entry; empty when there is none. */
juce::PopupMenu subMenuOf (const juce::PopupMenu& menu, const juce::String& text)
{
    const auto* item = find (menu, text);
    return item != nullptr && item->subMenu != nullptr ? *item->subMenu : juce::PopupMenu();
}

/** The texts of a menu's own entries: "[HEADER]", "-" for a separator, "name >" for a sub-menu,
    and a tick as "name *". */
std::vector<juce::String> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<juce::String> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back (item.isSeparator       ? juce::String ("-")
                           : item.isSectionHeader ? "[" + item.text + "]"
                           : item.subMenu != nullptr ? item.text + " >"
                           : item.isTicked           ? item.text + " *"
                                                     : item.text);
    }

    return entries;
}

/** Every parameter's normalised value. */
std::vector<float> valuesOf (juce::AudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

struct OptionsMenu : OpenWindow
{
    FyrelAudioProcessorEditor& editor = *rig.editor;
    const int childrenWithoutMenus = editor.getNumChildComponents();

    OptionsMenu() { window.focus (editor); }

    /** The menu windows open inside the window, sub-menus included. */
    int openMenus() const { return editor.getNumChildComponents() - childrenWithoutMenus; }

    /** Presses keys one after the other, then lets the chosen item's action and the menu's
        answer arrive. */
    void keys (std::initializer_list<int> keyCodes)
    {
        for (const auto code : keyCodes)
            press (KeyPress (code));

        fyrel::test::runMessageLoopFor (60);
    }

    const int down = KeyPress::downKey, right = KeyPress::rightKey, enter = KeyPress::returnKey;
};
} // namespace

TEST_F (OptionsMenu, HoldsTheCalibrationThePresetsAndTheUserOptionsInOrder)
{
    const auto menu = editor.buildOptionsMenu();
    EXPECT_EQ (entriesOf (menu), (std::vector<juce::String> { "[INPUT CALIBRATION]", "Character trim >", "-", "[PRESETS]",
                                                               "Starting points >", "[OPTIONS]", "Show tooltips *", "Check for updates *",
                                                               "Reduce visual effects", juce::String::fromUTF8 ("Keyboard shortcuts\xe2\x80\xa6") }));

    juce::PopupMenu presetBar;
    editor.buildStartingPoints (presetBar);
    EXPECT_EQ (entriesOf (subMenuOf (menu, "Starting points")), entriesOf (presetBar));
}

TEST_F (OptionsMenu, TicksTheTrimWithinHalfADecibelOfTheCalibration)
{
    const std::pair<float, std::vector<juce::String>> cases[] {
        { 0.0f, { "-6 dB", "-3 dB", "0 dB *", "+3 dB", "+6 dB" } },
        { 1.5f, { "-6 dB", "-3 dB", "0 dB", "+3 dB", "+6 dB" } },
        { 2.6f, { "-6 dB", "-3 dB", "0 dB", "+3 dB *", "+6 dB" } },
        { -0.4f, { "-6 dB", "-3 dB", "0 dB *", "+3 dB", "+6 dB" } },
        { -5.6f, { "-6 dB *", "-3 dB", "0 dB", "+3 dB", "+6 dB" } },
        { 12.0f, { "-6 dB", "-3 dB", "0 dB", "+3 dB", "+6 dB" } },
    };

    // Built afresh each time: the ticks are those of the moment the menu opens.
    for (const auto& [calibration, expected] : cases)
    {
        rig.set ("incal", calibration);
        const auto menu = editor.buildOptionsMenu();
        EXPECT_EQ (entriesOf (subMenuOf (menu, "Character trim")), expected) << calibration;
    }
}

TEST_F (OptionsMenu, ChoosingATrimIsOneGestureAndMovesNothingElse)
{
    auto& calibration = *rig.processor.parameters.getParameter ("incal");
    kivo4::testing::GestureRecorder recorded (rig.processor, calibration);
    const auto before = valuesOf (rig.processor);

    press (KeyPress ('o'));
    EXPECT_EQ (openMenus(), 1);

    // Character trim, into its sub-menu (-6 dB), down to +3 dB.
    keys ({ down, right, down, down, down, enter });

    EXPECT_EQ (openMenus(), 0);
    EXPECT_EQ (recorded.text(), "begin 3.00 end");
    EXPECT_EQ (recorded.faults(), "");
    EXPECT_FLOAT_EQ (calibration.getValue(), 0.625f);

    rig.set ("incal", 0.0f);
    EXPECT_EQ (valuesOf (rig.processor), before);
}

TEST_F (OptionsMenu, StartingPointsAndUserPresetsLoadAsFromThePresetBar)
{
    rig.set ("drive", 44.0f);
    rig.set ("tone", -1.5f);
    ASSERT_TRUE (editor.userPresetMenu.saveAs ("Room mic", false).ok());
    rig.set ("drive", 90.0f);
    rig.set ("mix", 30.0f);

    // Starting points, into its sub-menu: the first of the twelve.
    press (KeyPress ('o'));
    keys ({ down, down, right, enter });
    EXPECT_EQ (editor.presetNameButton.getButtonText(), fyrel::presets::table[0].name);
    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), fyrel::presets::table[0].drive);

    // Past the other eleven and the "User" heading to the saved preset.
    press (KeyPress ('o'));
    keys ({ down, down, right, down, down, down, down, down, down, down, down, down, down, down, down, enter });
    EXPECT_EQ (editor.presetNameButton.getButtonText(), "Room mic");
    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), 44.0f);
    EXPECT_FLOAT_EQ (*rig.processor.parameters.getRawParameterValue ("tone"), -1.5f);
    EXPECT_FLOAT_EQ (*rig.processor.parameters.getRawParameterValue ("mix"), 100.0f);
}

TEST_F (OptionsMenu, ReducingVisualEffectsStoresTheSettingAndSlowsTheDisplayAtOnce)
{
    ASSERT_DOUBLE_EQ (editor.frameInterval, 0.0125);
    const auto menu = editor.buildOptionsMenu();
    choose (menu, "Reduce visual effects");

    EXPECT_DOUBLE_EQ (editor.frameInterval, 0.03);
    EXPECT_EQ (rig.settingsHome.readSettingsFromDisk()["reduceVisualEffects"], "1");
    EXPECT_EQ (entriesOf (editor.buildOptionsMenu())[8], "Reduce visual effects *");

    choose (editor.buildOptionsMenu(), "Reduce visual effects");
    EXPECT_DOUBLE_EQ (editor.frameInterval, 0.0125);
}

TEST_F (OptionsMenu, KeyboardShortcutsOpensTheSheetOverTheWindow)
{
    EXPECT_EQ (editor.shortcutSheet, nullptr);
    choose (editor.buildOptionsMenu(), juce::String::fromUTF8 ("Keyboard shortcuts\xe2\x80\xa6"));

    ASSERT_NE (editor.shortcutSheet, nullptr);
    EXPECT_TRUE (editor.shortcutSheet->isVisible());
    EXPECT_EQ (editor.shortcutSheet->getBounds(), editor.getLocalBounds());
    EXPECT_EQ (editor.shortcutSheet->getList().rows.size(), 20u);
}

TEST (OptionsMenuSettings, WithoutAUsableSettingsFileUpdatesStayTickedAndEffectsFull)
{
    fyrel::test::EditorRig rig;

    // A folder where the settings file should be: the file offers no settings at all.
    ASSERT_TRUE (rig.settingsHome.settingsFile().createDirectory());
    auto& editor = rig.open();

    for (int opening = 0; opening < 2; ++opening)
    {
        const auto entries = entriesOf (editor.buildOptionsMenu());
        EXPECT_EQ (entries[7], "Check for updates *");
        EXPECT_EQ (entries[8], "Reduce visual effects");
        choose (editor.buildOptionsMenu(), "Check for updates");
    }

    // Nothing is stored, but the window still hears the choice.
    choose (editor.buildOptionsMenu(), "Reduce visual effects");
    EXPECT_DOUBLE_EQ (editor.frameInterval, 0.03);
}

TEST_F (OptionsMenu, ClosingTheWindowWithTheMenuOpenChangesNothing)
{
    auto& calibration = *rig.processor.parameters.getParameter ("incal");
    kivo4::testing::GestureRecorder recorded (rig.processor, calibration);

    // The menu's items as built for a window that then closes: their actions find no window.
    const auto menu = editor.buildOptionsMenu();

    // Character trim, into its sub-menu, down to +3 dB: both menus open, nothing chosen yet.
    for (const auto key : { KeyPress ('o'), KeyPress (down), KeyPress (right), KeyPress (down), KeyPress (down), KeyPress (down) })
        press (key);

    ASSERT_EQ (openMenus(), 2);

    rig.editor.reset();
    fyrel::test::runMessageLoopFor (60);
    choose (menu, "+3 dB");
    choose (menu, "Reduce visual effects");
    choose (menu, juce::String::fromUTF8 ("Keyboard shortcuts\xe2\x80\xa6"));
    choose (menu, fyrel::presets::table[3].name);

    EXPECT_EQ (recorded.text(), "");
    EXPECT_EQ (rig.settingsHome.readSettingsFromDisk()["reduceVisualEffects"], "");
    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), 20.0f);
}
