#include "PresetTestSupport.h"

#include "plugin/PluginProcessor.h"
#include "presets/PresetFormat.h"
#include "presets/UserPresetMenu.h"

#include <gtest/gtest.h>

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
        adapter.directories = std::move (folders);
        return adapter;
    }

    void setDrive (float percent)
    {
        auto* drive = processor.parameters.getParameter ("drive");
        drive->setValueNotifyingHost (drive->convertTo0to1 (percent));
    }

    /** The name stored in a preset file. */
    static std::string storedName (const fs::path& file)
    {
        Preset preset;
        return parse (readBytes (file), "Fyr1", preset).ok() ? preset.name : "(unreadable)";
    }

    juce::String shownName()
    {
        const juce::SpinLock::ScopedLockType lock (processor.shownSound.lock);
        return processor.shownSound.userPresetName;
    }

    TemporaryFolder temporary;
    fs::path folder = temporary.path() / "Fyrel Saturator";
    FyrelAudioProcessor processor;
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
    const auto asked = menu.saveAs ("warm", false);
    EXPECT_EQ (asked.code, 11);
    EXPECT_EQ (asked.message, "A preset called \"Warm\" already exists.");
    EXPECT_EQ (storedName (folder / "Warm.qlpreset"), "Warm");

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
    changes = 0;

    const Entry bass { "Bass", (folder / "Bass.qlpreset").string() };

    // A name another preset has is refused, and nothing changes.
    EXPECT_EQ (menu.renamePreset (bass, "other").code, 11);
    EXPECT_EQ (fileNamesIn (folder), (std::vector<std::string> { "Bass.qlpreset", "Other.qlpreset" }));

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

    writeBytes (temporary.path() / "Elsewhere.qlpreset", readBytes (folder / "Gone.qlpreset"));
    EXPECT_EQ (menu.deletePreset ({ "Gone", (temporary.path() / "Elsewhere.qlpreset").string() }).code, 6);
    EXPECT_TRUE (fs::exists (temporary.path() / "Elsewhere.qlpreset"));

    ASSERT_TRUE (menu.deletePreset ({ "Gone", (folder / "Gone.qlpreset").string() }).ok());
    EXPECT_TRUE (fileNamesIn (folder).empty());
    EXPECT_TRUE (menu.currentName.isEmpty());
    EXPECT_TRUE (shownName().isEmpty());
    EXPECT_EQ (changes, 1);

    EXPECT_EQ (menu.deletePreset ({ "Gone", (folder / "Gone.qlpreset").string() }).code, 6);
    EXPECT_EQ (changes, 1);
}
