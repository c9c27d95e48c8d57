/*
 * Works out the per-user folders for a product's user presets. defaultUserPresetDirectories
 * gathers the account home, the sandbox home and XDG_DATA_HOME on each call and passes them to
 * userPresetDirectoriesFor, which checks the folder name and joins it onto each home in order of
 * preference. Nothing here touches the file system.
 */
#include "presets/PresetFolders.h"

#include "presets/TextRules.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace quarle::presets
{
namespace
{
// Where each platform keeps per-user application data; the rest of the path is the same.
#if defined(__APPLE__)
constexpr const char* presetsBelowHome = "/Library/Application Support/Quarle Audio/Presets/";
constexpr bool followsXdgDataHome = false;
#else
constexpr const char* presetsBelowHome = "/.local/share/Quarle Audio/Presets/";
constexpr bool followsXdgDataHome = true;
#endif

constexpr const char* presetsBelowDataHome = "/Quarle Audio/Presets/";

constexpr std::size_t maxFolderNameBytes = 120;
constexpr std::size_t fallbackPasswordBufferBytes = 16384;

// Refuses a name that some file system would not take as one path part: empty, over 120 bytes, "."
// or "..", a trailing space or dot, an ASCII control code, or a byte the reserved-character rule
// names.
bool isUsableFolderName (const std::string& name)
{
    if (name.empty() || name.size() > maxFolderNameBytes || name == "." || name == ".." || name.back() == ' ' || name.back() == '.')
        return false;

    for (const auto c : name)
    {
        const auto byte = static_cast<unsigned char> (c);

        if ((byte < 0x80 && detail::isControlCode (byte)) || detail::isFileNameReserved (byte))
            return false;
    }

    return true;
}

std::string environmentHome()
{
    const auto* home = std::getenv ("HOME");
    return home != nullptr ? std::string (home) : std::string();
}
} // namespace

std::vector<std::string> userPresetDirectoriesFor (bool windowsLayout,
                                                   const std::string& appDataDirectory,
                                                   const std::string& accountHome,
                                                   const std::string& sandboxHome,
                                                   const std::string& folderName,
                                                   const std::string& dataHome)
{
    std::vector<std::string> folders;

    if (! isUsableFolderName (folderName))
        return folders;

    if (windowsLayout)
    {
        if (! appDataDirectory.empty())
            folders.push_back (appDataDirectory + "\\Quarle Audio\\Presets\\" + folderName);

        return folders;
    }

    // Example on Linux: data home /d, account home /home/a and name X give /d/Quarle
    // Audio/Presets/X and no folder under /home/a; the account home is used only when no data home
    // is given.
    if (followsXdgDataHome && ! dataHome.empty())
        folders.push_back (dataHome + presetsBelowDataHome + folderName);
    else if (! accountHome.empty())
        folders.push_back (accountHome + presetsBelowHome + folderName);

    // The sandbox folder comes second; sandboxHomeDirectory is empty when HOME equals the account
    // home, so the default list never names the same home twice.
    if (! sandboxHome.empty())
        folders.push_back (sandboxHome + presetsBelowHome + folderName);

    return folders;
}

std::vector<std::string> defaultUserPresetDirectories (const std::string& folderName)
{
    return userPresetDirectoriesFor (false, {}, accountHomeDirectory(), sandboxHomeDirectory(), folderName, xdgDataHomeDirectory());
}

std::string xdgDataHomeDirectory()
{
    // The base directory rules ignore a relative value, as if the variable were not set.
    const auto* dataHome = std::getenv ("XDG_DATA_HOME");
    return dataHome != nullptr && dataHome[0] == '/' ? std::string (dataHome) : std::string();
}

std::string accountHomeDirectory()
{
    // sysconf returns -1 when it has no suggested size, hence the fallback buffer size.
    const auto suggested = sysconf (_SC_GETPW_R_SIZE_MAX);
    std::string buffer (suggested > 0 ? static_cast<std::size_t> (suggested) : fallbackPasswordBufferBytes, '\0');

    passwd entry{};
    passwd* found = nullptr;

    // Only a lookup that succeeds with a non-empty home is taken; otherwise HOME is used, which
    // may itself be empty.
    if (getpwuid_r (getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0')
        return found->pw_dir;

    return environmentHome();
}

std::string sandboxHomeDirectory()
{
    auto home = environmentHome();

    if (home.empty() || home == accountHomeDirectory())
        return {};

    return home;
}
} // namespace quarle::presets
