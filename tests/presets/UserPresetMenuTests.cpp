/*
 * Drives UserPresetMenu against a real processor and real files in a scratch folder. The tests
 * check the Result codes and messages it returns and its side effects: the files in the folder,
 * currentName, the processor's shown preset name and how often onChanged fires. The fixture counts
 * onChanged calls in changes, and tests reset the count after setup so only the step under test is
 * counted. The fixture does not create the folder; saving does, which lets a test check that a
 * failed save leaves no folder behind.
 */
#include "PresetTestSupport.h"

#include "plugin/PluginProcessor.h"
#include "presets/PresetFormat.h"
#include "presets/UserPresetMenu.h"

#include <gtest/gtest.h>

#include <thread>

// Saving, replacing, renaming and deleting user presets through the window's preset controller,
// with the real processor's parameters and real files in temporary preset folders.

using namespace quarle::presets;
using namespace presetTests;
namespace fs = std::filesystem;

namespace
{
class PresetMenu : public testing::Test
{
protected:
    PresetMenu()
    {
        menu.onChanged = [this] { ++changes; };
    }

    Adapter adapterFor (std::vector<std::string> folders)
    {
        auto adapter = processor.makeUserPresetAdapter();
        // Only the folders change; everything else comes from the processor's own adapter.
        adapter.directories = std::move (folders);
        return adapter;
    }

    void setDrive (float percent)
    {
        auto* drive = processor.parameters.getParameter ("drive");
        // convertTo0to1 maps a value in the parameter's own range, such as 40 percent, to the 0 to
        // 1 value that the host setter takes.
        drive->setValueNotifyingHost (drive->convertTo0to1 (percent));
    }

    /** The name stored in a preset file. */
    static std::string storedName (const fs::path& file)
    {
        Preset preset;
        // Any parse failure gives "(unreadable)", which no preset name in these tests uses.
        return parse (readBytes (file), "Fyr1", preset).ok() ? preset.name : "(unreadable)";
    }

    juce::String shownName()
    {
        // Read under the processor's spin lock, the same lock the tests take when they write the
        // name.
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        return processor.shownSound.userPresetName;
    }

    TemporaryFolder temporary;
    fs::path folder = temporary.path() / "Fyrel Saturator";
    FyrelAudioProcessor processor;
    // Declared after processor because adapterFor reads the processor's adapter; members are built
    // in declaration order.
    UserPresetMenu menu { adapterFor ({ folder.string() }), nullptr };
    int changes = 0;
};
} // namespace

TEST_F (PresetMenu, SavingANameTakenInAnotherLetterCaseAsksAndReplacingLeavesOneFile)
{
    setDrive (40.0f);
    ASSERT_TRUE (menu.saveAs ("Warm", false).ok());
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Warm.qlpreset" }));

    setDrive (70.0f);
    // warm matches Warm without regard to case, so without replace the save stops with code 11 and
    // names the stored spelling.
    const auto asked = menu.saveAs ("warm", false);
    EXPECT_EQ (asked.code, 11);
    EXPECT_EQ (asked.message, "A preset called \"Warm\" already exists.");
    EXPECT_EQ (storedName (folder / "Warm.qlpreset"), "Warm");

    // Replacing writes the new spelling as both file name and stored name, and the old file does
    // not remain.
    ASSERT_TRUE (menu.saveAs ("warm", true).ok());
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "warm.qlpreset" }));
    EXPECT_EQ (storedName (folder / "warm.qlpreset"), "warm");
    EXPECT_EQ (menu.currentName, "warm");

    const auto listed = menu.adapter.makeStore().list();
    ASSERT_EQ (listed.size(), 1u);
    EXPECT_EQ (listed[0].name, "warm");
}

TEST_F (PresetMenu, SaveFailuresWriteNothingAndSayWhy)
{
    const std::pair<std::string, const char*> cases[] {
        { "", "A preset needs a name." },
        { "   ", "A preset needs a name." },
        { std::string (65, 'x'), "Preset names can be up to 64 characters." },
    };

    for (const auto& [name, message] : cases)
    {
        const auto result = menu.saveAs (juce::String (name), false);
        EXPECT_EQ (result.code, 1) << name;
        EXPECT_EQ (result.message, message) << name;
    }

    // Refused names stop before the folder is created, and onChanged never fires.
    EXPECT_FALSE (fs::exists (folder));
    EXPECT_EQ (changes, 0);

    // A product whose folder name no file system takes has no place for presets at all.
    auto homeless = adapterFor ({});
    homeless.folderName = "Fyrel:Saturator";
    const auto noFolder = UserPresetMenu (homeless, nullptr).saveAs ("Warm", false);
    EXPECT_EQ (noFolder.code, 2);
    EXPECT_EQ (noFolder.message, "Could not find a place to keep presets.");
}

TEST_F (PresetMenu, SaveGoesToTheFirstFolderThatTakesTheFile)
{
    // The first "folder" is a file, so nothing can be written below it.
    writeBytes (temporary.path() / "blocked", "a file");
    // Creating a folder below a regular file fails, so the save moves on to the second folder.
    UserPresetMenu twoFolders (adapterFor ({ (temporary.path() / "blocked" / "Fyrel Saturator").string(), folder.string() }), nullptr);

    ASSERT_TRUE (twoFolders.saveAs ("Bass", false).ok());
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Bass.qlpreset" }));
}

TEST_F (PresetMenu, RenamingMovesThePresetAndTheNamesThatShowIt)
{
    ASSERT_TRUE (menu.saveAs ("Bass", false).ok());
    ASSERT_TRUE (menu.saveAs ("Other", false).ok());
    {
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        processor.shownSound.userPresetName = "Bass";
    }
    menu.currentName = "Bass";
    // Reset after the setup saves, so the count covers only the renames.
    changes = 0;

    const Entry bass { "Bass", (folder / "Bass.qlpreset").string() };

    // A name another preset has is refused, and nothing changes.
    EXPECT_EQ (menu.renamePreset (bass, "other").code, 11);
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Bass.qlpreset", "Other.qlpreset" }));

    // The new name is trimmed, and the file, the stored name, currentName and the shown name all
    // follow it; onChanged fires once.
    ASSERT_TRUE (menu.renamePreset (bass, " Low End ").ok());
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Low End.qlpreset", "Other.qlpreset" }));
    EXPECT_EQ (storedName (folder / "Low End.qlpreset"), "Low End");
    EXPECT_EQ (menu.currentName, "Low End");
    EXPECT_EQ (shownName(), "Low End");
    EXPECT_EQ (changes, 1);
}

TEST_F (PresetMenu, RenamingToAnotherLetterCaseLeavesOneFile)
{
    ASSERT_TRUE (menu.saveAs ("bass", false).ok());

    ASSERT_TRUE (menu.renamePreset ({ "bass", (folder / "bass.qlpreset").string() }, "Bass").ok());
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Bass.qlpreset" }));
    EXPECT_EQ (storedName (folder / "Bass.qlpreset"), "Bass");
}

TEST_F (PresetMenu, DeletingRemovesOnlyItsOwnFilesAndForgetsTheName)
{
    ASSERT_TRUE (menu.saveAs ("Gone", false).ok());
    {
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        processor.shownSound.userPresetName = "Gone";
    }
    changes = 0;

    // A byte-for-byte copy outside the folder: its content is valid, so only its place makes
    // delete refuse with code 6.
    writeBytes (temporary.path() / "Elsewhere.qlpreset", readBytes (folder / "Gone.qlpreset"));
    EXPECT_EQ (menu.deletePreset ({ "Gone", (temporary.path() / "Elsewhere.qlpreset").string() }).code, 6);
    EXPECT_TRUE (fs::exists (temporary.path() / "Elsewhere.qlpreset"));

    ASSERT_TRUE (menu.deletePreset ({ "Gone", (folder / "Gone.qlpreset").string() }).ok());
    EXPECT_TRUE (fileNamesIn (folder).empty());
    EXPECT_TRUE (menu.currentName.isEmpty());
    EXPECT_TRUE (shownName().isEmpty());
    EXPECT_EQ (changes, 1);

    // A second delete of the same path finds no file, returns 6 and fires nothing.
    EXPECT_EQ (menu.deletePreset ({ "Gone", (folder / "Gone.qlpreset").string() }).code, 6);
    EXPECT_EQ (changes, 1);
}

TEST_F (PresetMenu, LoadingSetsEveryCoveredParameterAndMissingOnesTakeTheirDefaults)
{
    // A preset that stores only Drive and Mix.
    auto preset = productPreset ("Sparse");
    // Values are stored as 0 to 1 figures converted from each parameter's range; the raw values
    // checked below come back as 64 and 55.
    preset.params = { { "drive", processor.parameters.getParameter ("drive")->convertTo0to1 (64.0f) },
                      { "mix", processor.parameters.getParameter ("mix")->convertTo0to1 (55.0f) } };
    fs::create_directories (folder);
    writeBytes (folder / "Sparse.qlpreset", presetText (preset));

    // Covered values are first moved away from their defaults, so each check below shows what load
    // set.
    setDrive (10.0f);
    auto* tone = processor.parameters.getParameter ("tone");
    tone->setValueNotifyingHost (tone->convertTo0to1 (4.0f));
    auto* incal = processor.parameters.getParameter ("incal");
    incal->setValueNotifyingHost (incal->convertTo0to1 (3.0f));

    juce::String loadedName;
    menu.onLoaded = [&loadedName] (const juce::String& name) { loadedName = name; };

    ASSERT_TRUE (menu.load ({ "Sparse", (folder / "Sparse.qlpreset").string() }).ok());
    EXPECT_FLOAT_EQ (processor.rawDrive->load(), 64.0f);
    EXPECT_FLOAT_EQ (processor.rawMix->load(), 55.0f);
    // tone and output, absent from the file, return to their defaults, which read as 0 here.
    EXPECT_FLOAT_EQ (processor.rawTone->load(), 0.0f);
    EXPECT_FLOAT_EQ (processor.rawOutput->load(), 0.0f);
    EXPECT_FLOAT_EQ (processor.rawIncal->load(), 3.0f) << "presets leave the input calibration alone";
    EXPECT_EQ (menu.currentName, "Sparse");
    EXPECT_EQ (shownName(), "Sparse");
    EXPECT_EQ (loadedName, "Sparse");
}

TEST_F (PresetMenu, AFailedLoadChangesNothing)
{
    ASSERT_TRUE (menu.saveAs ("Good", false).ok());
    const auto good = readBytes (folder / "Good.qlpreset");
    writeBytes (folder / "Damaged.qlpreset", good.substr (0, good.size() / 2));
    setDrive (33.0f);

    const auto damaged = menu.load ({ "Damaged", (folder / "Damaged.qlpreset").string() });
    EXPECT_FALSE (damaged.ok());
    EXPECT_FALSE (damaged.message.empty());

    // Off the message thread a load is refused before anything is set.
    quarle::presets::Result offThread;
    // The lambda writes offThread by reference, and join finishes that write before the checks
    // read it.
    std::thread other ([&] { offThread = menu.load ({ "Good", (folder / "Good.qlpreset").string() }); });
    other.join();
    EXPECT_EQ (offThread.code, 13);
    EXPECT_EQ (offThread.message, "Presets must be loaded from the plugin window.");

    // Neither failure touched drive. currentName still holds Good from the save, and the shown
    // name, never set, stays empty.
    EXPECT_FLOAT_EQ (processor.rawDrive->load(), 33.0f);
    EXPECT_EQ (menu.currentName, "Good");
    EXPECT_TRUE (shownName().isEmpty());
}
