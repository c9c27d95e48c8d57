/*
 * Converts the library's UTF-8 path strings to and from std::filesystem paths, and both toFsPath
 * and childPath go through toPath.
 */
#include "presets/PresetPaths.h"

namespace quarle::presets
{
bool toPath (const std::string& text, std::filesystem::path& path)
{
    try
    {
        path = std::filesystem::u8path (text);
        return true;
    }
    catch (...)
    {
        // Any exception, of whatever type, becomes false, so no exception leaves these
        // conversions.
        return false;
    }
}

namespace detail
{
bool toFsPath (const std::string& text, std::filesystem::path& path)
{
    return toPath (text, path);
}

std::string fromFsPath (const std::filesystem::path& path)
{
    return path.u8string();
}

bool childPath (const std::filesystem::path& folder, const std::string& fileName, std::filesystem::path& result)
{
    std::filesystem::path name;

    if (! toFsPath (fileName, name))
        return false;

    result = folder / name;
    return true;
}
} // namespace detail
} // namespace quarle::presets
