#pragma once

#include <filesystem>
#include <string>

/** Conversions between the UTF-8 strings in which the library passes paths around and the file
    system's own paths. On macOS and Linux a path is its UTF-8 bytes, unchanged.
*/
namespace quarle::presets
{
/** The path of a UTF-8 string; false when it cannot be made (the library never throws). */
bool toPath (const std::string& text, std::filesystem::path& path);

namespace detail
{
bool toFsPath (const std::string& text, std::filesystem::path& path);

std::string fromFsPath (const std::filesystem::path& path);

/** The file name inside the folder; false leaves the result as it was. */
bool childPath (const std::filesystem::path& folder, const std::string& fileName, std::filesystem::path& result);
} // namespace detail
} // namespace quarle::presets
