#pragma once

#include <string>
#include <vector>

namespace quarle::presets
{
/** The per-user folders that keep a product's presets, in order of preference: the account's
    (on Linux under $XDG_DATA_HOME when that is set), then, in a sandboxed host whose HOME
    differs, the sandbox's. Missing folders are listed too; the first save creates one.
*/
std::vector<std::string> defaultUserPresetDirectories (const std::string& folderName);

/** The folder list for the given homes; on Linux a data home, when given, stands in for the
    account's ~/.local/share. A folder name that some file system would refuse, or empty homes,
    give no folders at all rather than a folder in an unexpected place.
*/
std::vector<std::string> userPresetDirectoriesFor (bool windowsLayout,
                                                   const std::string& appDataDirectory,
                                                   const std::string& accountHome,
                                                   const std::string& sandboxHome,
                                                   const std::string& folderName,
                                                   const std::string& dataHome = {});

/** $XDG_DATA_HOME when it is set to an absolute path; empty otherwise. */
std::string xdgDataHomeDirectory();

/** The home folder of the account that runs the process, from the user database; HOME when the
    database has none. Empty when neither is known.
*/
std::string accountHomeDirectory();

/** HOME when it differs from the account's home, which is how a sandboxed host shows itself;
    empty otherwise.
*/
std::string sandboxHomeDirectory();
} // namespace quarle::presets
