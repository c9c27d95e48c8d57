/*
 * Checks how the list of user preset folders is built from a Windows app-data folder, the account
 * home from the user database, a sandbox home from HOME and XDG_DATA_HOME, and which product
 * folder names are refused. The pure function userPresetDirectoriesFor is tested with explicit
 * arguments. The HomeVariable fixture tests the wrappers that read the environment, and puts HOME
 * and XDG_DATA_HOME back afterwards so one test's settings cannot reach the next. The part below
 * the home differs between Apple and other systems through presetsBelowHome.
 */
#include "presets/PresetFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

using namespace quarle::presets;

namespace
{
#if defined(__APPLE__)
// Starts and ends with a slash, so home + presetsBelowHome + product gives a full path with no
// separator to add.
constexpr auto presetsBelowHome = "/Library/Application Support/Quarle Audio/Presets/";
#else
constexpr auto presetsBelowHome = "/.local/share/Quarle Audio/Presets/";
#endif

// Lets one test set HOME and XDG_DATA_HOME (unset at its start) and puts back what the process had.
class HomeVariable : public testing::Test
{
protected:
    // Saves the values before any test changes them. XDG_DATA_HOME is then cleared so a value from
    // the shell cannot replace the expected account folder on non-Apple systems.
    HomeVariable()
    {
        for (auto& [name, value] : saved)
            if (const auto* current = std::getenv (name))
                value = current;

        unsetenv ("XDG_DATA_HOME");
    }

    // A variable that was absent at the start is unset again rather than set to an empty string,
    // so the process gets back exactly what it had.
    ~HomeVariable() override
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                setenv (name, value->c_str(), 1);
            else
                unsetenv (name);
        }
    }

    // An empty optional means the variable was not set.
    std::pair<const char*, std::optional<std::string>> saved[2] { { "HOME", {} }, { "XDG_DATA_HOME", {} } };
};

// Reads the home from the password database for the current user, so it ignores HOME. It gives an
// empty string when the lookup fails, and AccountHomeComesFromTheUserDatabase asserts that it does
// not.
std::string databaseHome()
{
    const auto* entry = getpwuid (getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}
} // namespace

TEST (PresetFolders, FollowTheHomesInOrderAndSkipEmptyOnes)
{
    const std::string account = "/home/ann";
    const std::string sandbox = "/sandbox/ann";
    const std::string product = "Fyrel Saturator";

    using List = std::vector<std::string>;

    // Arguments in order: the Windows flag, the app-data folder, the account home, the sandbox
    // home and the product name. The account folder comes first and the sandbox folder second.
    EXPECT_EQ (userPresetDirectoriesFor (false, {}, account, {}, product), (List{account + presetsBelowHome + product}));
    EXPECT_EQ (userPresetDirectoriesFor (false, {}, account, sandbox, product),
               (List{account + presetsBelowHome + product, sandbox + presetsBelowHome + product}));
    EXPECT_EQ (userPresetDirectoriesFor (false, {}, {}, sandbox, product), (List{sandbox + presetsBelowHome + product}));
    // With neither home known there is no folder, rather than a path relative to the working
    // directory.
    EXPECT_TRUE (userPresetDirectoriesFor (false, {}, {}, {}, product).empty());

    // On Windows only the app-data folder counts, joined with backslashes, and both homes are
    // ignored.
    EXPECT_EQ (userPresetDirectoriesFor (true, "C:\\Users\\ann\\AppData\\Roaming", account, sandbox, product),
               (List{"C:\\Users\\ann\\AppData\\Roaming\\Quarle Audio\\Presets\\Fyrel Saturator"}));
    EXPECT_TRUE (userPresetDirectoriesFor (true, {}, account, sandbox, product).empty());
}

TEST (PresetFolders, DataHomeStandsInForTheAccountsOnLinux)
{
    using List = std::vector<std::string>;
    // The sixth argument is the data home. Outside Apple it replaces the account home in the first
    // entry, while the sandbox entry stays second.
    const auto folders = userPresetDirectoriesFor (false, {}, "/home/ann", "/sandbox/ann", "Fyrel Saturator", "/data/ann");

#if defined(__APPLE__)
    EXPECT_EQ (folders, (List{std::string ("/home/ann") + presetsBelowHome + "Fyrel Saturator",
                              std::string ("/sandbox/ann") + presetsBelowHome + "Fyrel Saturator"}));
#else
    EXPECT_EQ (folders, (List{"/data/ann/Quarle Audio/Presets/Fyrel Saturator",
                              std::string ("/sandbox/ann") + presetsBelowHome + "Fyrel Saturator"}));
#endif
}

// The same rules hold in both the Windows and the other branch. The limit is 120 bytes, so 121 'x'
// is refused. Names are also refused when they are empty, are "." or "..", end in a dot or a
// space, contain characters Windows reserves, or contain control bytes such as tab and DEL. UTF-8
// letters pass.
TEST (PresetFolders, RefuseFolderNamesThatSomeFileSystemWouldRefuse)
{
    const std::pair<std::string, bool> cases[] = {
        {"Fyrel Saturator", true},
        {"Fyr\xc3\xa9l S\xc3\xa4turator", true},
        {"a.b", true},
        {std::string (120, 'x'), true},
        {std::string (121, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"Fyrel.", false},
        {"Fyrel ", false},
        {"Fyrel:Saturator", false},
        {"Fyrel/Saturator", false},
        {"Fyrel\\Saturator", false},
        {"Fyrel\"", false},
        {"a*b", false},
        {"a<b", false},
        {"a>b", false},
        {"a?b", false},
        {"a|b", false},
        {"a\tb", false},
        {"a\x7f"
         "b",
         false},
    };

    for (const auto& [name, usable] : cases)
    {
        EXPECT_EQ (userPresetDirectoriesFor (false, {}, "/home/ann", {}, name).size(), usable ? 1u : 0u) << name;
        EXPECT_EQ (userPresetDirectoriesFor (true, "C:\\AppData", {}, {}, name).size(), usable ? 1u : 0u) << name;
    }
}

TEST_F (HomeVariable, AccountHomeComesFromTheUserDatabase)
{
    ASSERT_FALSE (databaseHome().empty());
    setenv ("HOME", "/somewhere/else", 1);

    // HOME is set elsewhere, yet the account home still follows the user database.
    EXPECT_EQ (accountHomeDirectory(), databaseHome());
}

TEST_F (HomeVariable, HomeEqualToTheAccountsGivesOneFolder)
{
    setenv ("HOME", databaseHome().c_str(), 1);

    // A HOME equal to the account home is not a sandbox, so only one folder is listed.
    EXPECT_EQ (sandboxHomeDirectory(), "");
    EXPECT_EQ (defaultUserPresetDirectories ("Fyrel Saturator"),
               (std::vector<std::string>{databaseHome() + presetsBelowHome + "Fyrel Saturator"}));
}

TEST_F (HomeVariable, DifferentHomeAddsTheSandboxFolderSecond)
{
    setenv ("HOME", "/sandbox/container/Data", 1);

    EXPECT_EQ (sandboxHomeDirectory(), "/sandbox/container/Data");
    EXPECT_EQ (defaultUserPresetDirectories ("Fyrel Saturator"),
               (std::vector<std::string>{databaseHome() + presetsBelowHome + "Fyrel Saturator",
                                         std::string ("/sandbox/container/Data") + presetsBelowHome + "Fyrel Saturator"}));
}

// A missing HOME and an empty HOME both mean that there is no sandbox.
TEST_F (HomeVariable, MissingOrEmptyHomeLeavesTheAccountsFolderOnly)
{
    for (const auto* home : {static_cast<const char*> (nullptr), ""})
    {
        if (home == nullptr)
            unsetenv ("HOME");
        else
            setenv ("HOME", home, 1);

        EXPECT_EQ (sandboxHomeDirectory(), "");
        EXPECT_EQ (defaultUserPresetDirectories ("Fyrel Saturator").size(), 1u);
    }

    // A product name that would be refused gives no folders at all, even though a home is known.
    EXPECT_TRUE (defaultUserPresetDirectories ("Fyrel:Saturator").empty());
}

// Only an absolute XDG_DATA_HOME replaces the account folder. A relative or empty value falls back
// to the usual path, and Apple builds ignore the variable.
TEST_F (HomeVariable, XdgDataHomeCountsOnlyWhenAbsolute)
{
    setenv ("HOME", databaseHome().c_str(), 1);
    const auto usual = databaseHome() + presetsBelowHome + "Fyrel Saturator";

    const std::pair<const char*, std::string> cases[] {
        { "/srv/data/ann", "/srv/data/ann/Quarle Audio/Presets/Fyrel Saturator" },
        { "relative/data", usual },
        { "", usual },
    };

    for (const auto& [dataHome, expected] : cases)
    {
        setenv ("XDG_DATA_HOME", dataHome, 1);
#if defined(__APPLE__)
        EXPECT_EQ (defaultUserPresetDirectories ("Fyrel Saturator"), (std::vector<std::string>{usual})) << dataHome;
#else
        EXPECT_EQ (defaultUserPresetDirectories ("Fyrel Saturator"), (std::vector<std::string>{expected})) << dataHome;
#endif
    }
}
