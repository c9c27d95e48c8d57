/*
 * Tests how the shared settings object finds, reads, saves and guards the user's settings file,
 * and how a TooltipHost's options menu works through it. Settings is a
 * juce::SharedResourcePointer, so all holders alive at once share one SharedSettingsFile. Pending
 * changes are written when the last holder goes, and a holder made after that reads the file
 * again. The folders fixture supplies the home, config-home and settings-file locations and reads
 * and writes the file directly, so each test can compare what is on disk with what the menu shows.
 * UnusableSettingsFile checks that an unreadable, unwritable or blocked file still yields the
 * defaults and a working menu.
 */
#include "toolkit/ui/SharedSettingsFile.h"
#include "toolkit/ui/TooltipHost.h"

#include "glass/support/HeadlessWindow.h"
#include "support/ScopedSettingsHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

namespace
{
using kivo4::testing::ScopedSettingsHome;
using kivo4::ui::TooltipHost;
using kivo4::ui::detail::SharedSettingsFile;
namespace detail = kivo4::ui::detail;

using Settings = juce::SharedResourcePointer<SharedSettingsFile>;

// Text of the shortcuts item, built from UTF-8 bytes so that it matches the menu's own item text
// when used as a lookup key in the map from itemsOf.
const juce::String keyboardShortcutsText (juce::CharPointer_UTF8 ("Keyboard shortcuts\xe2\x80\xa6"));

/** The items of a menu by their text. */
std::map<juce::String, juce::PopupMenu::Item> itemsOf (const juce::PopupMenu& menu)
{
    // std::map::emplace does not overwrite, so if two items share a text only the first one is
    // kept.
    std::map<juce::String, juce::PopupMenu::Item> items;

    // With no second argument the iterator stays at the top level and does not descend into
    // submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace (it.getItem().text, it.getItem());

    return items;
}

/** A window's options menu as the editor builds it. */
juce::PopupMenu optionsMenuOf (TooltipHost& host, std::function<void (bool)> onReduce = {},
                               std::function<void()> onShortcuts = {})
{
    juce::PopupMenu menu;
    host.addOptionsSection (menu);
    // An empty std::function is allowed here: most tests pass none, and choosing the item must
    // still work.
    host.addReduceEffectsOption (menu, std::move (onReduce));
    host.addShortcutsItem (menu, std::move (onShortcuts));
    return menu;
}

/** Chooses an item as the menu would: its own action runs. */
void choose (const juce::PopupMenu& menu, const juce::String& text)
{
    // The items are copies, so the action that runs is a copy of the item's std::function, as a
    // copied menu would hold.
    const auto items = itemsOf (menu);
    const auto found = items.find (text);
    // An ASSERT inside a void helper returns only from choose, not from the calling test, so the
    // test's later checks still run after a failed lookup.
    ASSERT_NE (found, items.end()) << text;
    ASSERT_TRUE (found->second.action != nullptr) << text;

    // The menu runs an item's action only when the item can be chosen: enabled, with an id.
    ASSERT_TRUE (found->second.isEnabled) << text;
    ASSERT_NE (found->second.itemID, 0) << text;
    // The action runs at once, so its effects on disk and on the host can be checked on the very
    // next line.
    found->second.action();
}

class SettingsFile : public ::testing::Test
{
protected:
    // Takes its own holder. If no other holder is alive, this loads from disk; otherwise it reads
    // the shared object as it is. The defaults are tooltips on, updates on, and reduced effects
    // off.
    static void expectDefaultFlags (const char* what)
    {
        Settings settings;
        EXPECT_TRUE (settings->getFlag (detail::showTooltipsSetting)) << what;
        EXPECT_TRUE (settings->getFlag (detail::checkForUpdatesSetting)) << what;
        EXPECT_FALSE (settings->getFlag (detail::reduceVisualEffectsSetting)) << what;
    }

    ScopedSettingsHome folders;
    // The TooltipHosts in these tests attach their tooltip window to this window as a child.
    kivo4::testing::HeadlessWindow window{{0, 0, 720, 440}};
};

TEST_F (SettingsFile, LivesInTheUsersConfigFolderUnderTheMakersName)
{
    // A folder of A spelled in two bytes each, a longer spelling than UTF-8 allows.
    const auto overlongPath = []
    {
        std::string path ("/tmp/");

        for (auto i = 0; i < 40; ++i)
            path += "\xc1\x81";

        return path;
    };

    struct Case
    {
        const char* what;
        std::optional<std::string> configHome;
        juce::File expected;
    };

    // Only a non-empty, absolute, valid UTF-8 config home is used. Every other value falls back to
    // .config under the home folder, so the last four cases all expect the same path.
    const Case cases[]{
        {"XDG_CONFIG_HOME set", folders.configHome().getFullPathName().toStdString(), folders.settingsFile()},
        {"XDG_CONFIG_HOME unset", std::nullopt, folders.home().getChildFile (".config/Quarle Audio/QuarleUI.settings")},
        {"XDG_CONFIG_HOME empty", std::string(), folders.home().getChildFile (".config/Quarle Audio/QuarleUI.settings")},
        {"XDG_CONFIG_HOME relative", std::string ("relative/config"), folders.home().getChildFile (".config/Quarle Audio/QuarleUI.settings")},
        // No juce::File can name a folder whose path is not UTF-8.
        {"XDG_CONFIG_HOME not UTF-8", "/" + std::string (40, '\xc1') + "/config", folders.home().getChildFile (".config/Quarle Audio/QuarleUI.settings")},
        {"XDG_CONFIG_HOME spelled longer than UTF-8 allows", overlongPath(),
         folders.home().getChildFile (".config/Quarle Audio/QuarleUI.settings")},
    };

    for (const auto& c : cases)
    {
        // nullopt unsets the variable, and an empty string sets it to empty. These are two
        // separate cases.
        ScopedSettingsHome::setConfigHome (c.configHome);
        // The location is worked out from the environment on each call, because it changes between
        // loop passes.
        EXPECT_EQ (SharedSettingsFile::locationForThisPlatform(), c.expected) << c.what;

        {
            // setFlag returns whether the save succeeded. Because it saves at once, the file
            // exists straight after, whatever the holder's lifetime.
            Settings settings;
            EXPECT_TRUE (settings->setFlag (detail::reduceVisualEffectsSetting, true)) << c.what;
        }

        EXPECT_TRUE (c.expected.existsAsFile()) << c.what;
        // The fallback cases share one path, so the file is removed for the next case to start
        // with none.
        c.expected.deleteFile();
    }
}

TEST_F (SettingsFile, MissingFileOrMissingKeysGiveTheDefaults)
{
    // Each call makes and releases its own holder, so the second call reads the file that was
    // written in between.
    const auto expectDefaults = [this] (const char* what)
    {
        Settings settings;
        expectDefaultFlags (what);

        TooltipHost host (&window, 700);
        // Tooltips are on by default, so the host makes its tooltip window as soon as it is built.
        EXPECT_NE (host.getTooltipWindow(), nullptr) << what;

        const auto items = itemsOf (optionsMenuOf (host));
        EXPECT_TRUE (items.at ("Show tooltips").isTicked) << what;
        EXPECT_TRUE (items.at ("Check for updates").isTicked) << what;
        EXPECT_FALSE (items.at ("Reduce visual effects").isTicked) << what;
        // The shortcuts item is a plain action and is never ticked.
        EXPECT_FALSE (items.at (keyboardShortcutsText).isTicked) << what;
    };

    expectDefaults ("no file");

    juce::StringPairArray unrelated;
    // A key of another kind: the file exists and is valid but lacks all three flags.
    unrelated.set ("updates.Fyr1.latest", "0.3.0");
    folders.writeSettingsToDisk (unrelated);
    expectDefaults ("file without the keys");
}

TEST_F (SettingsFile, StoredValuesAreReadBack)
{
    juce::StringPairArray stored;
    // Flags are stored as the strings "0" and "1", the same form the menu writes in the next test.
    stored.set ("showTooltips", "0");
    stored.set ("checkForUpdates", "0");
    stored.set ("reduceVisualEffects", "1");
    folders.writeSettingsToDisk (stored);

    TooltipHost host (&window, 700);
    // With tooltips stored off, the host never makes a tooltip window.
    EXPECT_EQ (host.getTooltipWindow(), nullptr);

    const auto items = itemsOf (optionsMenuOf (host));
    EXPECT_FALSE (items.at ("Show tooltips").isTicked);
    EXPECT_FALSE (items.at ("Check for updates").isTicked);
    EXPECT_TRUE (items.at ("Reduce visual effects").isTicked);
}

TEST_F (SettingsFile, MenuItemsStoreTheFlippedSettingAndSaveAtOnce)
{
    // Each item is chosen twice. The first choice flips its default and the second restores it, so
    // each case leaves the shared state as it found it for the next one.
    struct Case
    {
        const char* item;
        const char* key;
        const char* afterFirstChoice;
        const char* afterSecondChoice;
    };

    const Case cases[]{
        {"Show tooltips", "showTooltips", "0", "1"},
        {"Check for updates", "checkForUpdates", "0", "1"},
        {"Reduce visual effects", "reduceVisualEffects", "1", "0"},
    };

    TooltipHost host (&window, 700);

    for (const auto& c : cases)
    {
        // The menu is built afresh for every opening, as the editor does.
        choose (optionsMenuOf (host), c.item);
        // readSettingsFromDisk reads the file itself, which proves the choice was saved and not
        // only held in memory.
        EXPECT_EQ (folders.readSettingsFromDisk()[c.key], c.afterFirstChoice) << c.item;

        choose (optionsMenuOf (host), c.item);
        EXPECT_EQ (folders.readSettingsFromDisk()[c.key], c.afterSecondChoice) << c.item;
    }
}

TEST_F (SettingsFile, ShowTooltipsSwitchesTheWindowAndLaterWindowsFollowTheSetting)
{
    {
        TooltipHost host (&window, 700);
        ASSERT_NE (host.getTooltipWindow(), nullptr);
        // The tooltip window is a child of the window passed to the host.
        EXPECT_EQ (host.getTooltipWindow()->getParentComponent(), &window);

        choose (optionsMenuOf (host), "Show tooltips");
        EXPECT_EQ (host.getTooltipWindow(), nullptr);
        // The tooltip window was the window's only child, so turning tips off removes it fully.
        EXPECT_EQ (window.getNumChildComponents(), 0);
    }

    kivo4::testing::HeadlessWindow nextWindow{{0, 0, 720, 440}};
    TooltipHost nextHost (&nextWindow, 700);
    // The setting saved by the first host decides whether a host built afterwards makes a tooltip
    // window.
    EXPECT_EQ (nextHost.getTooltipWindow(), nullptr);

    choose (optionsMenuOf (nextHost), "Show tooltips");
    // Turning tips back on makes the tooltip window at once and saves "1".
    EXPECT_NE (nextHost.getTooltipWindow(), nullptr);
    EXPECT_EQ (folders.readSettingsFromDisk()["showTooltips"], "1");
}

TEST_F (SettingsFile, ReduceVisualEffectsTellsTheWindowTheNewValueAfterStoringIt)
{
    TooltipHost host (&window, 700);
    std::vector<bool> heard;
    juce::String onDiskWhenHeard;
    // Records the disk value at the moment of the callback. This proves the value is stored before
    // the window is told.
    const auto listen = [&] (bool reduced)
    {
        heard.push_back (reduced);
        onDiskWhenHeard = folders.readSettingsFromDisk()["reduceVisualEffects"];
    };

    choose (optionsMenuOf (host, listen), "Reduce visual effects");
    // The callback gets the new value: true after the first choice from the default off, false
    // after the second.
    EXPECT_EQ (heard, std::vector<bool> ({true}));
    EXPECT_EQ (onDiskWhenHeard, "1");

    choose (optionsMenuOf (host, listen), "Reduce visual effects");
    EXPECT_EQ (heard, std::vector<bool> ({true, false}));
    EXPECT_EQ (onDiskWhenHeard, "0");

    auto shortcutsShown = 0;
    choose (optionsMenuOf (host, {}, [&]
                           { ++shortcutsShown; }),
            keyboardShortcutsText);
    // The shortcuts callback runs exactly once for each choice.
    EXPECT_EQ (shortcutsShown, 1);
}

TEST_F (SettingsFile, TwoWindowsShareOneSettingsObject)
{
    Settings first;
    Settings second;
    // Both pointers reach the same object, because SharedResourcePointer keeps one instance while
    // any holder lives.
    EXPECT_EQ (&*first, &*second);

    kivo4::testing::HeadlessWindow otherWindow{{0, 0, 720, 440}};
    TooltipHost host (&window, 700);
    TooltipHost otherHost (&otherWindow, 700);

    choose (optionsMenuOf (host), "Reduce visual effects");
    EXPECT_TRUE (first->getFlag (detail::reduceVisualEffectsSetting));
    // A menu built afresh for the other host reads the shared state, so it shows the change made
    // through the first host.
    EXPECT_TRUE (itemsOf (optionsMenuOf (otherHost)).at ("Reduce visual effects").isTicked);

    // A second open window keeps showing its own tips until it is rebuilt.
    choose (optionsMenuOf (host), "Show tooltips");
    EXPECT_EQ (host.getTooltipWindow(), nullptr);
    // Only the host whose item was chosen drops its tooltip window; the other keeps its own until
    // rebuilt.
    EXPECT_NE (otherHost.getTooltipWindow(), nullptr);
    EXPECT_TRUE (itemsOf (optionsMenuOf (otherHost)).at ("Show tooltips").isTicked);
}

TEST_F (SettingsFile, TheLastHolderSavesPendingChangesAndALaterHolderReadsTheFileAgain)
{
    {
        Settings settings;
        ASSERT_NE (settings->getUserSettings(), nullptr);
        // Writing straight to the underlying properties file does not save it, so the file is
        // still absent on the next line.
        settings->getUserSettings()->setValue ("checkForUpdates", false);
        EXPECT_FALSE (folders.settingsFile().exists());
    }

    // Releasing the last holder saved the pending value.
    EXPECT_EQ (folders.readSettingsFromDisk()["checkForUpdates"], "0");

    juce::StringPairArray edited;
    edited.set ("checkForUpdates", "1");
    // The file is edited while no holder exists, so the next holder has to load it again to see
    // "1".
    folders.writeSettingsToDisk (edited);

    Settings settings;
    EXPECT_TRUE (settings->getFlag (detail::checkForUpdatesSetting));
}

TEST_F (SettingsFile, MenuActionsDoNothingOnceTheWindowOrItsHostIsGone)
{
    auto owner = std::make_unique<juce::Component>();
    auto host = std::make_unique<TooltipHost> (owner.get(), 700);
    auto reducedHeard = 0;
    const auto menu = optionsMenuOf (*host, [&] (bool)
                                     { ++reducedHeard; });

    // The owner is destroyed while the host still lives. The menu built earlier keeps items whose
    // actions must now do nothing.
    owner.reset();

    // choose still requires each item to be enabled with an id, so the orphaned items stay
    // choosable and their actions simply have no effect.
    for (const auto* item : {"Show tooltips", "Check for updates", "Reduce visual effects"})
        choose (menu, item);

    // No action saved anything, and the reduce callback never ran.
    EXPECT_FALSE (folders.settingsFile().exists());
    EXPECT_EQ (reducedHeard, 0);

    juce::Component otherOwner;
    // Second half: the owner lives on but the host is destroyed after building the menu.
    host = std::make_unique<TooltipHost> (&otherOwner, 700);
    const auto orphanedMenu = optionsMenuOf (*host, [&] (bool)
                                             { ++reducedHeard; });
    host.reset();

    choose (orphanedMenu, "Reduce visual effects");
    choose (orphanedMenu, "Show tooltips");
    EXPECT_FALSE (folders.settingsFile().exists());
    EXPECT_EQ (reducedHeard, 0);
    // The tooltip window made by the destroyed host left with it, and choosing Show tooltips did
    // not add one back.
    EXPECT_EQ (otherOwner.getNumChildComponents(), 0);
}

TEST_F (SettingsFile, ReadsAndWritesWhatTheFrameworksPropertiesFileWrites)
{
    // Earlier versions kept the file with the framework's properties file, which stores a value
    // that reads as XML as an element of its own.
    const std::map<juce::String, juce::String> written{
        {"showTooltips", "0"},
        {"updates.Fyr1.page", "https://quarle.audio/fyrel?a=1&b=\"2\"<3>"},
        {"updates.Fyr1.latest", juce::String (juce::CharPointer_UTF8 ("0.3.0 \xe2\x80\x94 Gr\xc3\xbc\xc3\x9f""e"))},
        {"looksLikeXml", "<state gain=\"1\"/>"},
    };

    {
        // Writes with the same storage options the shared object uses, so the file is in the
        // framework's own format.
        juce::PropertiesFile framework (folders.settingsFile(), SharedSettingsFile::storageOptions());

        for (const auto& [key, value] : written)
            framework.setValue (key, value);

        // Values with quotes, ampersands, angle brackets, non-ASCII text and XML-like content must
        // come back byte for byte.
        ASSERT_TRUE (framework.save());
    }

    {
        Settings settings;
        ASSERT_NE (settings->getUserSettings(), nullptr);

        for (const auto& [key, value] : written)
            EXPECT_EQ (settings->getUserSettings()->getValue (key), value) << key;

        EXPECT_FALSE (settings->getFlag (detail::showTooltipsSetting));
        // This save rewrites the whole file through the shared object. The checks below show the
        // framework can still read it and kept every other key.
        EXPECT_TRUE (settings->setFlag (detail::checkForUpdatesSetting, false));
    }

    juce::PropertiesFile framework (folders.settingsFile(), SharedSettingsFile::storageOptions());
    EXPECT_TRUE (framework.isValidFile());

    for (const auto& [key, value] : written)
        EXPECT_EQ (framework.getValue (key), value) << key;

    EXPECT_EQ (framework.getValue ("checkForUpdates"), "0");
}

TEST_F (SettingsFile, AFileUpToTheSizeLimitIsReadWholeAndALaterEntryOfTheSameNameWins)
{
    // Two entries for showTooltips sit around 20,000 numbered ones. The later "0" must win over
    // the earlier "1".
    const auto entries = "  <VALUE name=\"showTooltips\" val=\"1\"/>\n"
                         + ScopedSettingsHome::numberedEntries (20'000)
                         + "  <VALUE name=\"showTooltips\" val=\"0\"/>\n";
    auto document = ScopedSettingsHome::settingsDocument (entries);

    // Padded with white space to the last byte the limit allows.
    const auto room = detail::UserSettings::largestFileBytes - (juce::int64) document.getNumBytesAsUTF8();
    ASSERT_GT (room, 0);
    // The padding goes just before the closing tag, where white space does not change the content.
    document = document.replace ("</PROPERTIES>", juce::String::repeatedString (" ", (int) room) + "</PROPERTIES>");
    folders.writeTextToDisk (document);
    ASSERT_EQ (folders.settingsFile().getSize(), detail::UserSettings::largestFileBytes);

    Settings settings;
    auto* stored = settings->getUserSettings();
    ASSERT_NE (stored, nullptr);
    // 20,000 numbered entries plus the one showTooltips key, whose two entries count once.
    EXPECT_EQ (stored->getAllProperties().size(), 20'001);
    EXPECT_EQ (stored->getValue ("entry1"), "1");
    EXPECT_EQ (stored->getValue ("entry20000"), "1");
    EXPECT_FALSE (settings->getFlag (detail::showTooltipsSetting));
}

/** Settings that cannot be read, written or even had: the defaults apply, nothing crashes, and
    the menu still does what does not need the file. */
class UnusableSettingsFile : public SettingsFile
{
protected:
    // The sequence checks that the reduce callback still hears true, tooltips turn off and back
    // on, and Check for updates can be chosen, even when nothing can be stored.
    void expectDefaultsAndWorkingMenu (const char* what)
    {
        Settings settings;
        expectDefaultFlags (what);

        TooltipHost host (&window, 700);
        // Defaults apply, so tooltips are on and the host makes its tooltip window.
        ASSERT_NE (host.getTooltipWindow(), nullptr) << what;

        std::vector<bool> heard;
        choose (optionsMenuOf (host, [&] (bool reduced)
                               { heard.push_back (reduced); }),
                "Reduce visual effects");
        EXPECT_EQ (heard, std::vector<bool> ({true})) << what;

        choose (optionsMenuOf (host), "Show tooltips");
        EXPECT_EQ (host.getTooltipWindow(), nullptr) << what;
        choose (optionsMenuOf (host), "Show tooltips");
        EXPECT_NE (host.getTooltipWindow(), nullptr) << what;

        choose (optionsMenuOf (host), "Check for updates");
    }
};

TEST_F (UnusableSettingsFile, CorruptFileGivesTheDefaults)
{
    // The cases are a truncated element, bytes that are not XML, and an empty file.
    for (const auto* content : {"<PROPERTIES><VALUE name=\"showTooltips\" val=\"0\"", "\x01\x02garbage", ""})
    {
        // The settings folder may not exist yet in a fresh home, so it is created before the file
        // is written.
        folders.settingsFile().getParentDirectory().createDirectory();
        ASSERT_TRUE (folders.settingsFile().replaceWithText (content));
        expectDefaultsAndWorkingMenu (content);
    }
}

TEST_F (UnusableSettingsFile, AFileTheProductCouldNeverHaveWrittenIsLeftAloneAndTheDefaultsApply)
{
    const juce::String tooltipsOff ("  <VALUE name=\"showTooltips\" val=\"0\"/>\n");
    // Pads the document to one byte more than the largest size allowed.
    const auto justOverTheLimit = [&]
    {
        const auto document = ScopedSettingsHome::settingsDocument (tooltipsOff);
        const auto padding = detail::UserSettings::largestFileBytes + 1 - (juce::int64) document.getNumBytesAsUTF8();
        return document.replace ("</PROPERTIES>", juce::String::repeatedString (" ", (int) padding) + "</PROPERTIES>");
    };

    struct Case
    {
        const char* what;
        juce::String content;
    };

    const Case cases[]{
        {"100,000 entries", ScopedSettingsHome::settingsDocument (tooltipsOff + ScopedSettingsHome::numberedEntries (100'000))},
        {"one byte over the size limit", justOverTheLimit()},
        // Deep enough to overflow the stack of the framework's XML parser on the message thread.
        {"a value nested 40,000 elements deep",
         ScopedSettingsHome::settingsDocument (tooltipsOff + "<VALUE name=\"deep\">" + juce::String::repeatedString ("<a>", 40'000)
                                               + juce::String::repeatedString ("</a>", 40'000) + "</VALUE>\n")},
        {"a document type, through which entities could expand into elements",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE PROPERTIES [<!ENTITY nested \"<a/>\">]>\n<PROPERTIES>\n" + tooltipsOff + "</PROPERTIES>\n"},
    };

    for (const auto& c : cases)
    {
        folders.writeTextToDisk (c.content);
        ASSERT_GT (folders.settingsFile().getSize(), 0) << c.what;
        juce::MemoryBlock before;
        ASSERT_TRUE (folders.settingsFile().loadFileAsData (before)) << c.what;

        {
            Settings settings;
            // A null result means the file was rejected.
            EXPECT_EQ (settings->getUserSettings(), nullptr) << c.what;
            // setFlag reports failure rather than saving over the rejected file.
            EXPECT_FALSE (settings->setFlag (detail::showTooltipsSetting, false)) << c.what;
        }

        expectDefaultsAndWorkingMenu (c.what);

        juce::MemoryBlock after;
        ASSERT_TRUE (folders.settingsFile().loadFileAsData (after)) << c.what;
        // The file must be byte-identical after all the menu actions, so a rejected file is never
        // rewritten.
        EXPECT_TRUE (after == before) << c.what;
    }
}

TEST_F (UnusableSettingsFile, UnwritableFolderGivesTheDefaultsAndReportsTheFailedSave)
{
    // A file where the settings folder should be: the folder can never be made, whoever runs us.
    ASSERT_TRUE (folders.configHome().getChildFile ("Quarle Audio").replaceWithText ("in the way"));

    expectDefaultsAndWorkingMenu ("unwritable");

    Settings settings;
    // The save fails because the folder cannot be created, and setFlag reports that by returning
    // false.
    EXPECT_FALSE (settings->setFlag (detail::checkForUpdatesSetting, false));
    // The file blocking the folder is left where it was.
    EXPECT_TRUE (folders.configHome().getChildFile ("Quarle Audio").existsAsFile());
}

TEST_F (UnusableSettingsFile, SomethingOtherThanAFileInTheWayMeansNoSettings)
{
    // Puts a directory at the settings file's own path.
    ASSERT_TRUE (folders.settingsFile().createDirectory());

    {
        Settings settings;
        EXPECT_EQ (settings->getUserSettings(), nullptr);
        EXPECT_FALSE (settings->setFlag (detail::showTooltipsSetting, false));
    }

    expectDefaultsAndWorkingMenu ("folder in the way");
    // The directory is neither replaced nor removed.
    EXPECT_TRUE (folders.settingsFile().isDirectory());
}

TEST_F (UnusableSettingsFile, APipeInTheWayIsNotOpened)
{
    // Opening a pipe for reading waits for a writer that never comes.
    folders.settingsFile().getParentDirectory().createDirectory();
    // mkfifo puts a named pipe at the exact settings path and returns 0 on success. If the
    // settings code opened it, the next call would not return.
    ASSERT_EQ (mkfifo (folders.settingsFile().getFullPathName().toRawUTF8(), 0600), 0);

    expectDefaultsAndWorkingMenu ("pipe in the way");
}
} // namespace
