#pragma once

#include "presets/Preset.h"

#include <filesystem>
#include <string>
#include <vector>

namespace presetTests
{
/** A fresh folder under the system's temporary folder, removed with everything in it. */
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return root; }

    /** A path below the folder, as the UTF-8 string the library takes. */
    std::string operator/ (const std::string& relative) const;

private:
    std::filesystem::path root;
};

void writeBytes (const std::filesystem::path& file, const std::string& bytes);
std::string readBytes (const std::filesystem::path& file);

/** The file names in a folder, sorted. */
std::vector<std::string> fileNamesIn (const std::filesystem::path& folder);

/** A preset as this product saves it. */
quarle::presets::Preset productPreset (const std::string& name);

/** The file text of a preset; fails the test when it cannot be written. */
std::string presetText (const quarle::presets::Preset& preset);

/** The text with the first occurrence of from replaced; fails the test when there is none. */
std::string replaced (std::string text, const std::string& from, const std::string& to);

/** Replaces the end line with one whose checksum matches the text before it, so that a test can
    change a line and still reach the check it aims at.
*/
std::string resealed (std::string text);
} // namespace presetTests
