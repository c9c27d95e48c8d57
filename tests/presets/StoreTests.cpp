/*
 * Tests how a Store lists, loads and recognises preset files across an ordered list of folders,
 * and how the processor's Adapter builds a Store and picks parameters. The PresetStore fixture
 * makes two folders under one TemporaryFolder and writes presets into them with save. store()
 * builds a new Store over both folders on every call, so each call sees the files as they are on
 * disk at that moment. The expectations fix the listing order, which folder wins a shared name,
 * the per-folder and total limits, the codes and messages of refused loads, and which paths count
 * as the store's own files.
 */
#include "PresetTestSupport.h"

#include "plugin/PluginProcessor.h"
#include "presets/Adapter.h"
#include "presets/PresetFolders.h"
#include "presets/PresetFormat.h"
#include "presets/Store.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quarle::presets;
using namespace presetTests;
namespace fs = std::filesystem;

namespace
{
// Keeps the listed order, so tests can compare whole sequences.
std::vector<std::string> namesOf (const std::vector<Entry>& entries)
{
    std::vector<std::string> names;

    for (const auto& entry : entries)
        names.push_back (entry.name);

    return names;
}

// Left-pads number with zeros to digits places, so numbered ("p", 7, 3) gives "p007". The number
// must not have more digits than that.
std::string numbered (const char* prefix, int number, int digits)
{
    auto text = std::to_string (number);
    return prefix + std::string (static_cast<std::size_t> (digits) - text.size(), '0') + text;
}

// Two preset folders, as a sandboxed host has them: the account's and the sandbox's.
class PresetStore : public testing::Test
{
protected:
    PresetStore()
    {
        fs::create_directories (first);
        fs::create_directories (second);
    }

    // The product is overwritten after productPreset, so a test can write another product's preset
    // that matches in every other way.
    void save (const fs::path& folder, const std::string& fileName, const std::string& name, const std::string& product = "Fyr1")
    {
        auto preset = productPreset (name);
        preset.product = product;
        writeBytes (folder / fileName, presetText (preset));
    }

    // Folder order matters: the first folder wins a name that both folders hold.
    Store store() const { return {"Fyr1", {first.string(), second.string()}}; }

    // Declared before first and second because their initializers call temporary.path(); members
    // are built in declaration order.
    TemporaryFolder temporary;
    fs::path first = temporary.path() / "account" / "Fyrel Saturator";
    fs::path second = temporary.path() / "sandbox" / "Fyrel Saturator";
};
} // namespace

TEST_F (PresetStore, MissingOrUnreadableFoldersListNothing)
{
    writeBytes (temporary.path() / "file", "not a folder");
    // A missing path, a regular file and an empty string each give no entries instead of an error;
    // a default Store has no folders at all.
    const Store odd{"Fyr1", {temporary / "missing", temporary / "file", ""}};

    EXPECT_TRUE (odd.list().empty());
    EXPECT_TRUE (Store{}.list().empty());
}

TEST_F (PresetStore, ListsSortedWithoutRegardToCaseAndEachNameOnceOverTheFolders)
{
    save (first, "c.qlpreset", "cherry");
    save (first, "B.qlpreset", "Banana");
    save (first, "e.qlpreset", "\xc3\xa9"
                               "clair"); // non-ASCII sorts after every ASCII letter
    save (first, "z.qlpreset", "zebra");
    save (first, "a1.qlpreset", "apple");
    save (first, "a2.qlpreset", "APPLE");
    save (second, "b.qlpreset", "banana");
    save (second, "d.qlpreset", "Date");

    // In sorted order entries[2] is Banana and entries[4] is Date. Banana from the first folder
    // beats banana from the second, while Date exists only in the second folder.
    const auto entries = store().list();

    // Names of one folder that differ only in case are two files and two presets; they sort by
    // their bytes.
    EXPECT_EQ (namesOf (entries), (std::vector<std::string>{"APPLE", "apple", "Banana", "cherry", "Date", "zebra", "\xc3\xa9"
                                                                                                                   "clair"}));

    // The earlier folder wins a name both folders hold.
    EXPECT_EQ (fs::path (entries[2].path), first / "B.qlpreset");
    EXPECT_EQ (fs::path (entries[4].path), second / "d.qlpreset");
}

TEST_F (PresetStore, ListsOnlyValidHeadersOfThisProduct)
{
    save (first, "Warm.qlpreset", "Warm");
    // The extension matches without regard to case.
    save (first, "Loud.QLPRESET", "Loud");
    save (first, "Other.qlpreset", "Other", "Fyr2");
    // A name with text after the extension, such as a temporary copy, or with nothing before the
    // extension is skipped.
    save (first, "Warm.qlpreset.tmp-812-0", "Temporary");
    save (first, ".qlpreset", "Short");
    save (first, "Warm.txt", "Text");
    // Only the version in the header changes, and resealing repairs the checksum, so the newer
    // version is the only reason this file is left out.
    writeBytes (first / "Newer.qlpreset", resealed (replaced (presetText (productPreset ("Newer")), "PRESET 1", "PRESET 2")));
    writeBytes (first / "Junk.qlpreset", "not a preset at all\n");
    writeBytes (first / "Empty.qlpreset", "");
    // Damaged is still listed although load reports it as damaged, so listing checks less of the
    // file than loading does.
    writeBytes (first / "Damaged.qlpreset", replaced (presetText (productPreset ("Damaged")), "3f800000", "zzzzzzzz"));
    fs::create_directories (first / "Folder.qlpreset");
    fs::create_symlink (first / "Warm.qlpreset", first / "Linked.qlpreset");
    fs::create_symlink (first / "nowhere", first / "Dangling.qlpreset");

    const auto names = namesOf (store().list());

    EXPECT_EQ (names, (std::vector<std::string>{"Damaged", "Loud", "Warm"}));
}

TEST_F (PresetStore, LoadsListedFilesAndReportsDamage)
{
    save (first, "Loud.QLPRESET", "Loud");
    writeBytes (first / "Damaged.qlpreset", replaced (presetText (productPreset ("Damaged")), "3f800000", "zzzzzzzz"));

    Preset preset;
    const auto loud = store().load ((first / "Loud.QLPRESET").string(), preset);
    ASSERT_EQ (loud.code, 0) << loud.message;
    EXPECT_EQ (preset.name, "Loud");
    EXPECT_EQ (preset.params, productPreset ("Loud").params);

    // preset still holds Loud from the previous load, so the empty name shows that a failed load
    // clears its output.
    const auto damaged = store().load ((first / "Damaged.qlpreset").string(), preset);
    EXPECT_EQ (damaged.code, 8);
    EXPECT_EQ (damaged.message, "The preset file is damaged.");
    EXPECT_TRUE (preset.name.empty());
}

TEST_F (PresetStore, LoadRefusesFilesOutsideItsFoldersAndOfOtherProducts)
{
    const auto elsewhere = temporary.path() / "elsewhere";
    fs::create_directories (elsewhere);
    fs::create_directories (first / "sub");
    save (elsewhere, "Warm.qlpreset", "Warm");
    save (first / "sub", "Warm.qlpreset", "Warm");
    save (first, "Other.qlpreset", "Other", "Fyr2");
    save (first, "Gone.qlpreset", "Gone");
    // Saved and then removed, so the path names a file the folder no longer has; it gets the same
    // code 6 as a path outside the folders.
    fs::remove (first / "Gone.qlpreset");

    const std::tuple<fs::path, int, const char*> cases[] = {
        {elsewhere / "Warm.qlpreset", 6, "That is not one of this plugin's presets."},
        {first / "sub" / "Warm.qlpreset", 6, "That is not one of this plugin's presets."},
        {first / "Gone.qlpreset", 6, "That is not one of this plugin's presets."},
        {first / "Other.qlpreset", 9, "This preset belongs to a different plugin."},
    };

    for (const auto& [path, code, message] : cases)
    {
        // Prefilled so the check below shows that every refusal empties the preset.
        Preset preset = productPreset ("Left over");
        const auto result = store().load (path.string(), preset);

        EXPECT_EQ (result.code, code) << path;
        EXPECT_EQ (result.message, message) << path;
        EXPECT_TRUE (preset.name.empty() && preset.params.empty()) << path;
    }
}

TEST_F (PresetStore, LoadReadsAFileOfExactly1MiBButNotOneByteMore)
{
    // Two extras of 512 KiB fill the file; the second one's length tunes it to the byte.
    const auto fileOfSize = [] (std::size_t size)
    {
        const auto head = std::string ("QUARLE-PRESET 1\nproduct Fyr1\nname Big\nparams 0\nextras 2\nx a ");
        const auto firstValue = std::string (524288, 'a');
        const auto middle = std::string ("\nx b ");
        const auto tail = std::string ("\nend 0000000000000000\n");
        // The header is 60 bytes, the first value 524288, the middle 5 and the tail 22. For
        // 1048576 the second value is 1048576 - 60 - 524288 - 5 - 22 = 524201 bytes.
        const auto secondSize = size - head.size() - firstValue.size() - middle.size() - tail.size();
        // resealed swaps the placeholder end line for one of equal length, so the size stays
        // exact.
        return resealed (head + firstValue + middle + std::string (secondSize, 'b') + tail);
    };

    writeBytes (first / "Exact.qlpreset", fileOfSize (1048576));
    writeBytes (first / "Over.qlpreset", fileOfSize (1048577));
    ASSERT_EQ (fs::file_size (first / "Exact.qlpreset"), 1048576u);

    Preset preset;
    const auto exact = store().load ((first / "Exact.qlpreset").string(), preset);
    EXPECT_EQ (exact.code, 0) << exact.message;
    EXPECT_EQ (preset.name, "Big");

    const auto over = store().load ((first / "Over.qlpreset").string(), preset);
    EXPECT_EQ (over.code, 7);
    EXPECT_EQ (over.message, "That file is too large to be a preset.");
    // Exact filled the extras, so their being empty shows that the oversize load cleared them.
    EXPECT_TRUE (preset.extras.empty());
}

TEST_F (PresetStore, ListKeepsTheFirst400InSortOrder)
{
    // Written in an order unlike the names' so that the file system's order cannot pass for sorting.
    for (int i = 400; i >= 0; --i)
        save (i % 2 == 0 ? first : second, numbered ("f", (i * 7919) % 401, 3) + ".qlpreset", numbered ("p", i, 3));

    // The loop wrote 401 presets, p000 to p400, alternating folders by parity. Because 401 is
    // prime and 7919 is not a multiple of it, (i * 7919) % 401 gives every file number once; for
    // example, i = 1 writes p001 to f300. Only p400, last in sort order, is dropped.
    const auto names = namesOf (store().list());

    ASSERT_EQ (names.size(), 400u);
    EXPECT_EQ (names.front(), "p000");
    EXPECT_EQ (names.back(), "p399");
    EXPECT_TRUE (std::is_sorted (names.begin(), names.end()));
}

TEST_F (PresetStore, ListStopsKeepingAfter1000Presets)
{
    for (int i = 0; i < 1000; ++i)
        save (first, numbered ("b", i, 4) + ".qlpreset", numbered ("b", i, 4));

    save (second, "a.qlpreset", "a");

    // The first folder's 1000 presets fill the total, so "a" from the later folder is never kept
    // even though it would sort first; the cap applies while reading, before sorting.
    EXPECT_EQ (namesOf (store().list()).front(), "b0000");

    fs::remove (first / "b0999.qlpreset");

    // With 999 left in the first folder, "a" fits as the 1000th preset and leads the sorted list.
    EXPECT_EQ (namesOf (store().list()).front(), "a");
}

TEST_F (PresetStore, ListExaminesAtMost2000EntriesOfAFolder)
{
    for (int i = 0; i < 2100; ++i)
        writeBytes (first / (numbered ("n", i, 4) + ".qlpreset"), "");

    // The test relies on the store meeting entries in the same order directory_iterator gives
    // them.
    std::vector<fs::path> fileSystemOrder;

    for (const auto& entry : fs::directory_iterator (first))
        fileSystemOrder.push_back (entry.path());

    // Rewriting a file in place keeps its place in the folder's order.
    for (std::size_t i = 1999; i < fileSystemOrder.size(); ++i)
        writeBytes (fileSystemOrder[i], presetText (productPreset (numbered ("Preset ", static_cast<int> (i), 4))));

    save (second, "later.qlpreset", "Later");

    // Entry 1999 is the 2000th entry examined and is listed; the entries from 2000 on are never
    // read. Later is still listed, so the limit counts each folder on its own.
    EXPECT_EQ (namesOf (store().list()), (std::vector<std::string>{"Later", "Preset 1999"}));
}

TEST_F (PresetStore, OwnsOnlyPresetFilesDirectlyInItsFolders)
{
    save (first, "Warm.qlpreset", "Warm");
    save (first, "Loud.QLPRESET", "Loud");
    save (first, ".qlpreset", "Short");
    save (first, "Warm.txt", "Text");
    fs::create_directories (first / "sub");
    save (first / "sub", "Warm.qlpreset", "Warm");
    const auto elsewhere = temporary.path() / "elsewhere";
    fs::create_directories (elsewhere);
    save (elsewhere, "Warm.qlpreset", "Warm");

    const auto base = first.string();

    // Extra separators and "." segments still name a file directly in the folder. A ".." through a
    // subfolder, backslashes, the folder itself, a missing file, an empty stem and another
    // extension do not.
    const std::pair<std::string, bool> cases[] = {
        {base + "/Warm.qlpreset", true},
        {base + "//Warm.qlpreset", true},
        {base + "/./Warm.qlpreset", true},
        {base + "/Loud.QLPRESET", true},
        {base + "/sub/../Warm.qlpreset", false},
        {base + "/sub\\..\\Warm.qlpreset", false},
        {base + "/sub/Warm.qlpreset", false},
        {(elsewhere / "Warm.qlpreset").string(), false},
        {base + "/.qlpreset", false},
        {base + "/Warm.txt", false},
        {base + "/Missing.qlpreset", false},
        {base + "/", false},
        {base, false},
        {"", false},
    };

    for (const auto& [path, owned] : cases)
    {
        // ownedFile writes file only when the path is owned, and then holds the path as asked; a
        // refused path leaves it as it was.
        fs::path file = "unchanged";
        EXPECT_EQ (store().ownedFile (path, file), owned) << path;
        EXPECT_EQ (file, owned ? fs::path (path) : fs::path ("unchanged")) << path;
    }

    // The store's own folders may be written with a trailing or doubled separator as well.
    const Store spelledOddly{"Fyr1", {base + "/", (temporary.path() / "account//Fyrel Saturator").string()}};
    fs::path file;
    EXPECT_TRUE (spelledOddly.ownedFile (base + "/Warm.qlpreset", file));
    // Built from the doubled-separator spelling alone, so that form is checked without the
    // trailing-slash folder beside it.
    EXPECT_TRUE ((Store{"Fyr1", {spelledOddly.directories[1]}}.ownedFile (base + "/Warm.qlpreset", file)));
}

TEST_F (PresetStore, ExistingForFindsTheFileANameWouldUseAndNamesItAsStored)
{
    // "a/b" and "a_b" share one file name.
    save (second, "a_b.qlpreset", "a/b");
    writeBytes (second / "Junk.qlpreset", "no header here");

    Entry entry;
    // Spaces around the name are trimmed before it becomes a file name; the entry then carries the
    // name stored in the file, a/b.
    ASSERT_TRUE (store().existingFor ("  a_b ", entry));
    EXPECT_EQ (entry.name, "a/b");
    EXPECT_EQ (fs::path (entry.path), second / "a_b.qlpreset");

    // A file with no readable header still counts as taken, and its entry takes the trimmed name
    // that was asked for.
    ASSERT_TRUE (store().existingFor (" Junk", entry));
    EXPECT_EQ (entry.name, "Junk");
    EXPECT_EQ (fs::path (entry.path), second / "Junk.qlpreset");

    save (first, "a_b.qlpreset", "a_b");
    // Once the first folder also holds a_b.qlpreset, the first folder answers before the second.
    ASSERT_TRUE (store().existingFor ("a/b", entry));
    EXPECT_EQ (fs::path (entry.path), first / "a_b.qlpreset");

    // A failed lookup leaves entry untouched, and a name of only spaces finds nothing.
    entry = {"kept", "kept"};
    EXPECT_FALSE (store().existingFor ("Missing", entry));
    EXPECT_FALSE (store().existingFor ("   ", entry));
    EXPECT_EQ (entry.name, "kept");
    EXPECT_EQ (entry.path, "kept");
}

TEST_F (PresetStore, NamesThatDifferOnlyInCaseFindEachOthersFileOnEveryFileSystem)
{
    save (first, "Warm.qlpreset", "Warm");

    // The test folder tells case apart, as Linux file systems do.
    ASSERT_FALSE (fs::exists (first / "warm.qlpreset"));

    for (const auto* asked : { "warm", "WARM", " wArM " })
    {
        Entry entry;
        ASSERT_TRUE (store().existingFor (asked, entry)) << asked;
        EXPECT_EQ (entry.name, "Warm") << asked;
        EXPECT_EQ (fs::path (entry.path), first / "Warm.qlpreset") << asked;
    }

    // A folder that already holds both (written before names were matched this way) answers with
    // the file of exactly the name asked for, and lists both, so each can still be loaded,
    // renamed and deleted.
    save (first, "warm.qlpreset", "warm");
    save (first, "WARM.qlpreset", "WARM");

    for (const auto* asked : { "warm", "WARM", "Warm" })
    {
        Entry entry;
        ASSERT_TRUE (store().existingFor (asked, entry)) << asked;
        EXPECT_EQ (entry.name, asked);
        EXPECT_EQ (fs::path (entry.path), first / (std::string (asked) + ".qlpreset"));
    }

    Entry entry;
    ASSERT_TRUE (store().existingFor ("wARM", entry));
    // No file is spelled wARM, so the byte-wise first of the three case matches wins. WARM comes
    // before Warm because A (0x41) is below a (0x61), and Warm comes before warm because W is
    // below w.
    EXPECT_EQ (fs::path (entry.path), first / "WARM.qlpreset"); // the first by bytes

    EXPECT_EQ (namesOf (store().list()), (std::vector<std::string>{"WARM", "Warm", "warm"}));

    // A later folder's copy in any case stays a copy.
    save (second, "wARM.qlpreset", "wARM");
    // The second folder's wARM matches names already listed, so the count stays at three.
    EXPECT_EQ (store().list().size(), 3u);
}

TEST (PresetAdapter, MakesTheStoreOfItsFoldersOrOfTheDefaultOnes)
{
    FyrelAudioProcessor processor;
    auto adapter = processor.makeUserPresetAdapter();

    const auto defaults = adapter.makeStore();
    EXPECT_EQ (defaults.product, "Fyr1");
    // With no directories set, the adapter falls back to the defaults for its folder name.
    EXPECT_EQ (defaults.directories, defaultUserPresetDirectories ("Fyrel Saturator"));
    ASSERT_FALSE (defaults.directories.empty());

    adapter.directories = {"/one", "/two"};
    // Directories that are set pass through unchanged.
    EXPECT_EQ (adapter.makeStore().directories, adapter.directories);
}

TEST (PresetAdapter, CoversTheParametersPresetsKeep)
{
    FyrelAudioProcessor processor;
    auto adapter = processor.makeUserPresetAdapter();

    const auto idsOf = [] (const std::vector<juce::AudioProcessorParameterWithID*>& parameters)
    {
        std::vector<std::string> ids;

        for (const auto* parameter : parameters)
            ids.push_back (parameter->paramID.toStdString());

        return ids;
    };

    // By default the four sound parameters are covered. Setting excludedParameterIds replaces the
    // default exclusions, so incal, auto and power come in and only tone stays out.
    EXPECT_EQ (idsOf (coveredParameters (adapter)), (std::vector<std::string>{"drive", "tone", "mix", "output"}));

    adapter.excludedParameterIds = {"tone"};
    EXPECT_EQ (idsOf (coveredParameters (adapter)), (std::vector<std::string>{"drive", "mix", "output", "incal", "auto", "power"}));

    // Without a processor there are no parameters to cover.
    adapter.processor = nullptr;
    EXPECT_TRUE (coveredParameters (adapter).empty());
}
