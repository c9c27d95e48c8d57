#pragma once

#include "presets/Preset.h"
#include "presets/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quarle::presets
{
/** One listed user preset: the name stored in its file and the file's full UTF-8 path. */
struct Entry
{
    std::string name;
    std::string path;
};

/** The user presets of one product: the code their files must carry and the folders that keep
    them, in order of preference. Made afresh for every operation, so it caches nothing and sees
    files that other instances or processes wrote meanwhile.
*/
struct Store
{
    std::string product;
    std::vector<std::string> directories;

    /** The presets of all folders, sorted by name without regard to ASCII case, at most
        maxListedPresets. A name that an earlier folder holds, in any letter case, is not listed
        again from a later one; within one folder only a name repeated exactly is listed once.
        Reads only the head of each file, so a file with a damaged body is listed and fails when loaded.
    */
    std::vector<Entry> list() const;

    /** Reads one listed file. The preset is emptied first and filled only on success. */
    Result load (const std::string& path, Preset& preset) const;

    /** Finds the file that a preset of that name would be saved as, in any folder, or, where the
        folder has no file of exactly that name, one whose name differs only in ASCII letter case.
        The entry names it with the name stored in it, or the canonical name asked for when its
        head cannot be read; on false the entry is left as it was.
    */
    bool existingFor (const std::string& name, Entry& entry) const;

    /** True when the path names an existing preset file directly inside one of the folders, so
        that a path from a stale menu can never reach a file elsewhere.
    */
    bool ownedFile (const std::string& path, std::filesystem::path& file) const;

    /** The first bytes of a regular file, at most maxBytes; true when at least one was read. */
    static bool readPrefix (const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes);

    /** How much listing reads of each file: enough for the three header lines. */
    static constexpr std::size_t headerBytes = 4096;

    // Listing stops early in folders crowded with other files, so a menu opens quickly.
    static constexpr std::size_t maxExaminedPerFolder = 2000;
    static constexpr std::size_t maxKeptPresets = 1000;
    static constexpr std::size_t maxListedPresets = 400;
};
} // namespace quarle::presets
