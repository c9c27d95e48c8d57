#include "presets/Store.h"

#include "presets/PresetFormat.h"
#include "presets/PresetNames.h"
#include "presets/PresetPaths.h"
#include "presets/TextRules.h"

#include <algorithm>
#include <fstream>
#include <unordered_set>

namespace quarle::presets
{
namespace
{
namespace fs = std::filesystem;

constexpr std::string_view extension = fileExtension;

bool hasPresetFileName (const fs::path& file)
{
    const auto name = detail::fromFsPath (file.filename());

    return name.size() > extension.size() && detail::lowerAscii (std::string_view (name).substr (name.size() - extension.size())) == extension;
}

bool isRegularFile (const fs::path& file)
{
    std::error_code error;
    return fs::is_regular_file (file, error) && ! error;
}

// False only when the file cannot be opened; a read that fails later keeps what arrived.
bool readAtMost (const fs::path& file, std::size_t maxBytes, std::string& bytes)
{
    std::ifstream stream (file, std::ios::binary);

    if (! stream.is_open())
        return false;

    bytes.assign (maxBytes, '\0');
    stream.read (bytes.data(), static_cast<std::streamsize> (maxBytes));
    bytes.resize (static_cast<std::size_t> (std::max<std::streamsize> (stream.gcount(), 0)));
    return true;
}

// Reads the head of a file the way listing and lookup do: true with the header's product and
// name when its first lines are a valid header.
bool readHeader (const fs::path& file, std::string& product, std::string& name)
{
    std::string head;
    std::size_t position = 0;

    return Store::readPrefix (file, Store::headerBytes, head) && detail::parseHeaderLines (head, position, product, name).ok();
}

// Separators, "." parts and a trailing separator do not change which folder this is; symbolic
// links and letter case do, since resolving them would need the disk and could be raced.
std::string folderKey (const fs::path& folder)
{
    return detail::fromFsPath ((folder.lexically_normal() / fs::path()).lexically_normal());
}

bool lessAsUnsignedBytes (const std::string& a, const std::string& b)
{
    return std::lexicographical_compare (a.begin(), a.end(), b.begin(), b.end(), [] (char x, char y)
                                         { return static_cast<unsigned char> (x) < static_cast<unsigned char> (y); });
}

// A file system that tells letter case apart would otherwise let "warm" be saved beside "Warm",
// two presets the list shows as one. Of several such files the first by bytes is taken, so the
// answer does not depend on the order the folder lists them in.
bool findFileNamedIgnoringCase (const fs::path& folder, const std::string& fileName, fs::path& found)
{
    const auto wanted = detail::lowerAscii (fileName);
    std::string foundName;
    std::error_code error;
    std::size_t examined = 0;

    for (fs::directory_iterator it (folder, fs::directory_options::skip_permission_denied, error);
         ! error && it != fs::directory_iterator() && examined < Store::maxExaminedPerFolder;
         it.increment (error), ++examined)
    {
        auto name = detail::fromFsPath (it->path().filename());

        if (detail::lowerAscii (name) == wanted && isRegularFile (it->path()) && (foundName.empty() || lessAsUnsignedBytes (name, foundName)))
        {
            found = it->path();
            foundName = std::move (name);
        }
    }

    return ! foundName.empty();
}

bool listsBefore (const Entry& a, const Entry& b)
{
    const auto lowerA = detail::lowerAscii (a.name);
    const auto lowerB = detail::lowerAscii (b.name);

    if (lowerA != lowerB)
        return lessAsUnsignedBytes (lowerA, lowerB);

    return lessAsUnsignedBytes (a.name, b.name);
}
} // namespace

std::vector<Entry> Store::list() const
{
    std::vector<Entry> kept;

    // A name is listed once, from the earliest folder that has it, whatever its letter case: a
    // later folder holds copies. Within one folder, names that differ only in case belong to
    // different files (a file system that tells case apart keeps both), and hiding one would
    // leave a file that no menu item can load, rename or delete; only a name repeated exactly
    // (a link, a copy) is listed once there.
    std::unordered_set<std::string> keysOfEarlierFolders, keysOfThisFolder, namesOfThisFolder;

    for (const auto& directory : directories)
    {
        keysOfEarlierFolders.merge (keysOfThisFolder);
        keysOfThisFolder.clear();
        namesOfThisFolder.clear();

        fs::path folder;

        if (! detail::toFsPath (directory, folder))
            continue;

        std::error_code error;
        std::size_t examined = 0;

        for (fs::directory_iterator it (folder, fs::directory_options::skip_permission_denied, error);
             ! error && it != fs::directory_iterator();
             it.increment (error))
        {
            if (examined == maxExaminedPerFolder || kept.size() >= maxKeptPresets)
                break;

            ++examined;
            const auto& file = it->path();
            std::string fileProduct, name;

            if (! hasPresetFileName (file) || ! isRegularFile (file) || ! readHeader (file, fileProduct, name) || fileProduct != product)
                continue;

            auto key = detail::lowerAscii (name);

            if (keysOfEarlierFolders.count (key) != 0 || ! namesOfThisFolder.insert (name).second)
                continue;

            keysOfThisFolder.insert (std::move (key));
            kept.push_back ({std::move (name), detail::fromFsPath (file)});
        }
    }

    std::sort (kept.begin(), kept.end(), listsBefore);

    if (kept.size() > maxListedPresets)
        kept.resize (maxListedPresets);

    return kept;
}

Result Store::load (const std::string& path, Preset& preset) const
{
    preset = {};
    fs::path file;

    if (! ownedFile (path, file))
        return fail (Failure::notThisPluginsPreset);

    if (! isRegularFile (file))
        return fail (Failure::fileMissing);

    std::error_code error;
    const auto size = fs::file_size (file, error);

    if (error)
        return fail (Failure::readFailed);

    if (size > maxPresetFileBytes)
        return fail (Failure::fileTooLarge);

    // One byte more than allowed tells a file that grew since its size was read.
    std::string bytes;

    if (! readAtMost (file, maxPresetFileBytes + 1, bytes))
        return fail (Failure::readFailed);

    if (bytes.size() > maxPresetFileBytes)
        return fail (Failure::fileTooLarge);

    return parse (bytes, product, preset);
}

bool Store::existingFor (const std::string& name, Entry& entry) const
{
    std::string canonicalName;

    if (! validateName (name, canonicalName).ok())
        return false;

    const auto fileName = fileStemFor (canonicalName) + fileExtension;

    for (const auto& directory : directories)
    {
        fs::path folder, file;

        if (! detail::toFsPath (directory, folder) || ! detail::childPath (folder, fileName, file))
            continue;

        if (! isRegularFile (file) && ! findFileNamedIgnoringCase (folder, fileName, file))
            continue;

        entry.path = detail::fromFsPath (file);
        entry.name = canonicalName;

        if (std::string fileProduct, storedName; readHeader (file, fileProduct, storedName))
            entry.name = std::move (storedName);

        return true;
    }

    return false;
}

bool Store::ownedFile (const std::string& path, fs::path& file) const
{
    if (path.empty())
        return false;

    // Refused before any conversion, whichever separator the platform uses.
    for (std::size_t start = 0; start <= path.size();)
    {
        const auto end = std::min (path.find_first_of ("/\\", start), path.size());

        if (path.compare (start, end - start, "..") == 0)
            return false;

        start = end + 1;
    }

    fs::path candidate;

    if (! detail::toFsPath (path, candidate))
        return false;

    const auto name = detail::fromFsPath (candidate.filename());

    if (name.empty() || name == "." || name == ".." || ! hasPresetFileName (candidate))
        return false;

    const auto key = folderKey (candidate.parent_path());
    const auto isStoreFolder = [&key] (const std::string& directory)
    {
        fs::path folder;
        return detail::toFsPath (directory, folder) && folderKey (folder) == key;
    };

    if (std::none_of (directories.begin(), directories.end(), isStoreFolder) || ! isRegularFile (candidate))
        return false;

    file = candidate;
    return true;
}

bool Store::readPrefix (const fs::path& file, std::size_t maxBytes, std::string& bytes)
{
    return isRegularFile (file) && readAtMost (file, maxBytes, bytes) && ! bytes.empty();
}
} // namespace quarle::presets
