#include "../widgets/support/WidgetRig.h"
#include "EditorRig.h"

#include "presets/StartingPoints.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The preset bar: the name it gives the current sound, stepping through the starting points,
// the user presets in its menu, and loading one exactly.

namespace
{
using fyrel::test::EditorRig;

struct PresetBar : ::testing::Test
{
    EditorRig rig;
    FyrelAudioProcessorEditor& editor = rig.open();

    juce::String shownName() const { return editor.presetNameButton.getButtonText(); }

    void setSound (float drive, float tone, float mix, float output)
    {
        rig.set ("drive", drive);
        rig.set ("tone", tone);
        rig.set ("mix", mix);
        rig.set ("output", output);
        editor.refreshPresetName();
    }

    /** The items of the starting-points menu as the window builds it: text, enabled, ticked. */
    std::vector<std::tuple<juce::String, bool, bool>> menuItems()
    {
        juce::PopupMenu menu;
        editor.buildStartingPoints (menu);
        std::vector<std::tuple<juce::String, bool, bool>> items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                continue;

            items.emplace_back (item.isSectionHeader ? "[" + item.text + "]" : item.text, item.isEnabled, item.isTicked);
        }

        return items;
    }

    juce::String userPresetShownByTheProcessor()
    {
        const juce::SpinLock::ScopedLockType lock (rig.processor.shownSound.lock);
        return rig.processor.shownSound.userPresetName;
    }
};
} // namespace

TEST_F (PresetBar, NamesTheSoundTheKnobsHold)
{
    struct Case
    {
        float drive, tone, mix, output;
        const char* name;
    };

    const Case cases[] {
        { 38.0f, 0.0f, 100.0f, 0.0f, "Drum Bus Glue" }, { 38.1f, 0.0f, 100.0f, 0.0f, "Custom" },
        { 38.0f, 0.01f, 100.0f, 0.0f, "Custom" },       { 38.0f, 0.0f, 99.9f, 0.0f, "Custom" },
        { 38.0f, 0.0f, 100.0f, 0.01f, "Custom" },       { 100.0f, 2.0f, 35.0f, 0.0f, "Parallel Crush" },
        { 55.0f, -1.5f, 100.0f, 0.0f, "808 Weight" },   { 20.0f, 0.0f, 100.0f, 0.0f, "Default" },
        { 20.1f, 0.0f, 100.0f, 0.0f, "Custom" },
    };

    // Input calibration, AUTO and POWER play no part in the name.
    rig.set ("incal", 5.0f);
    rig.set ("auto", 0.0f);
    rig.set ("power", 0.0f);

    for (const auto& c : cases)
    {
        setSound (c.drive, c.tone, c.mix, c.output);
        EXPECT_EQ (shownName(), c.name) << c.drive << " " << c.tone << " " << c.mix << " " << c.output;
    }
}

TEST_F (PresetBar, StepsThroughTheStartingPointsAndWraps)
{
    setSound (50.0f, 3.0f, 60.0f, 4.0f);
    rig.set ("incal", 3.0f);
    rig.set ("auto", 0.0f);

    std::vector<std::unique_ptr<fyrel::test::GestureLog>> logs;

    for (const auto* id : { "drive", "tone", "mix", "output", "auto", "power", "incal" })
        logs.push_back (std::make_unique<fyrel::test::GestureLog> (*rig.processor.parameters.getParameter (id)));

    editor.stepPreset (1);
    EXPECT_EQ (shownName(), "Drum Bus Glue");

    // Six separate host gestures; the input calibration is left alone.
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (logs[i]->begins, 1) << i;
        EXPECT_EQ (logs[i]->ends, 1) << i;
    }

    EXPECT_EQ (logs[6]->begins, 0);
    EXPECT_FLOAT_EQ (rig.processor.rawIncal->load(), 3.0f);
    EXPECT_FLOAT_EQ (rig.processor.rawOutput->load(), 0.0f);
    EXPECT_EQ (rig.processor.rawAuto->load(), 1.0f);

    editor.stepPreset (-1);
    EXPECT_EQ (shownName(), "Parallel Crush");
    editor.stepPreset (1);
    EXPECT_EQ (shownName(), "Drum Bus Glue");

    setSound (50.0f, 3.0f, 60.0f, 4.0f);
    editor.stepPreset (-1);
    EXPECT_EQ (shownName(), "Parallel Crush");
}

TEST_F (PresetBar, AnEmptyPresetFolderStillOffersSavingAndTheFolder)
{
    setSound (38.0f, 0.0f, 100.0f, 0.0f);
    const auto items = menuItems();
    ASSERT_EQ (items.size(), 12u + 6u);

    EXPECT_EQ (items[0], std::make_tuple (juce::String ("Drum Bus Glue"), true, true));
    EXPECT_EQ (items[11], std::make_tuple (juce::String ("Parallel Crush"), true, false));
    EXPECT_EQ (items[12], std::make_tuple (juce::String ("[User]"), true, false));
    EXPECT_EQ (items[13], std::make_tuple (juce::String ("No saved presets yet"), false, false));
    EXPECT_EQ (items[14], std::make_tuple (juce::String ("Save preset..."), true, false));
    EXPECT_EQ (items[15], std::make_tuple (juce::String ("Rename preset"), false, false));
    EXPECT_EQ (items[16], std::make_tuple (juce::String ("Delete preset"), false, false));
    EXPECT_EQ (items[17], std::make_tuple (juce::String ("Show preset folder"), true, false));
}

TEST_F (PresetBar, ALoadedUserPresetNamesTheSoundUntilItChanges)
{
    // A preset with the values of "Kick Punch", saved and then loaded back from the menu.
    setSound (45.0f, 0.0f, 85.0f, 0.0f);
    ASSERT_TRUE (editor.userPresetMenu.saveAs ("Punchy", false).ok());
    setSound (70.0f, 2.0f, 50.0f, -3.0f);

    auto items = menuItems();
    const auto loadId = 10100; // the first and only listed preset
    editor.userPresetMenuResult (loadId);

    EXPECT_EQ (shownName(), "Punchy");
    EXPECT_EQ (userPresetShownByTheProcessor(), "Punchy");
    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), 45.0f);
    EXPECT_FLOAT_EQ (rig.processor.rawMix->load(), 85.0f);

    // No starting point is ticked while a user preset shows; the user preset is.
    items = menuItems();
    EXPECT_FALSE (std::get<2> (items[2])) << "Kick Punch";
    EXPECT_EQ (items[13], std::make_tuple (juce::String ("Punchy"), true, true));

    // Host automation moves Drive: the name goes at the next display refresh.
    rig.set ("drive", 46.0f);
    editor.displayRefresh (50.0);
    EXPECT_EQ (shownName(), "Custom");
    EXPECT_TRUE (userPresetShownByTheProcessor().isEmpty());

    // Back on the values, the user name stays gone; next steps on from the starting point.
    setSound (45.0f, 0.0f, 85.0f, 0.0f);
    EXPECT_EQ (shownName(), "Kick Punch");
    editor.stepPreset (1);
    EXPECT_EQ (shownName(), "Snare Crack");
}

TEST_F (PresetBar, AnIndexBeyondTheListDoesNothing)
{
    setSound (45.0f, 0.0f, 85.0f, 0.0f);
    ASSERT_TRUE (editor.userPresetMenu.saveAs ("One", false).ok());
    menuItems();
    setSound (10.0f, 0.0f, 100.0f, 0.0f);

    for (const auto id : { 10105, 10505, 10905, 10003, 9999, 11300 })
        editor.userPresetMenuResult (id);

    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), 10.0f);
    EXPECT_EQ (shownName(), "Custom");
}

TEST (PresetLoading, SendsEachValueSoTheParameterReportsItExactly)
{
    FyrelAudioProcessor processor;

    // Every normalised value a preset may hold, on a fine grid of the whole range: the parameter
    // reports exactly the stored value once the nudged one has been sent.
    for (const auto* id : { "drive", "tone", "mix", "output", "incal" })
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.parameters.getParameter (id));
        ASSERT_NE (parameter, nullptr);

        for (int k = 0; k <= 4000; ++k)
        {
            const auto stored = parameter->convertTo0to1 (parameter->convertFrom0to1 ((float) k / 4000.0f));
            const auto sent = quarle::presets::UserPresetMenu::nudgedValueFor (*parameter, stored);
            EXPECT_EQ (parameter->convertTo0to1 (parameter->convertFrom0to1 (sent)), stored) << id << " " << k;
        }

        // A value off the parameter's grid comes back from no candidate: it is sent as stored.
        const auto offGrid = parameter->convertTo0to1 (parameter->convertFrom0to1 (0.5f)) + 1.0e-4f;
        EXPECT_EQ (quarle::presets::UserPresetMenu::nudgedValueFor (*parameter, offGrid), offGrid) << id;
    }
}

TEST_F (PresetBar, TheMenuListsAtMostFourHundredUserPresets)
{
    for (int i = 0; i < 405; ++i)
        ASSERT_TRUE (editor.userPresetMenu.saveAs ("Preset " + juce::String (i).paddedLeft ('0', 3), false).ok()) << i;

    juce::PopupMenu menu;
    editor.buildStartingPoints (menu);
    ASSERT_EQ (editor.userPresetMenu.shown.size(), 400u);

    int loadItems = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        loadItems += it.getItem().itemID >= 10100 && it.getItem().itemID < 10500 ? 1 : 0;

    EXPECT_EQ (loadItems, 400);
    EXPECT_EQ (editor.userPresetMenu.shown.back().name, "Preset 399");
}

TEST (PresetMenuAfterClosing, AMenuOpenWhenTheWindowClosesDoesNothing)
{
    EditorRig rig;
    rig.open().showPresetMenu();
    EXPECT_TRUE (rig.editor->presetMenuOpen);
    rig.set ("drive", 61.0f);

    // The menu lives inside the window; closing the window dismisses it, and its answer finds
    // no window to act on.
    rig.editor.reset();
    fyrel::test::runMessageLoopFor (100);
    EXPECT_FLOAT_EQ (rig.processor.rawDrive->load(), 61.0f);
}
