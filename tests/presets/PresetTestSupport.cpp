/*
 * Shared helpers for the preset tests. They provide a scratch folder for each instance under the
 * system temporary folder, whole-file byte reads and writes, a sorted folder listing, a sample
 * preset and edits on serialized preset text. A test usually builds text with presetText and
 * alters it with replaced. It then passes the result through resealed, so the end line's checksum
 * matches again and the file fails only at the check the test aims at.
 */
#include "PresetTestSupport.h"

#include "presets/PresetFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace presetTests
{
TemporaryFolder::TemporaryFolder()
{
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, and the counter keeps instances in one
    // process apart; counter++ yields the old value, so the third folder a process makes ends in
    // -2.
    root = std::filesystem::temp_directory_path() / ("fyrel-presets-" + std::to_string (getpid()) + "-" + std::to_string (counter++));
    // Clears anything left by an earlier process that had the same id.
    std::filesystem::remove_all (root);
    std::filesystem::create_directories (root);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all (root, ignored);
}

std::string TemporaryFolder::operator/ (const std::string& relative) const
{
    return (root / relative).string();
}

void writeBytes (const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream stream (file, std::ios::binary | std::ios::trunc);
    stream.write (bytes.data(), static_cast<std::streamsize> (bytes.size()));
    // A fatal assertion here returns only from this helper; the calling test carries on.
    ASSERT_TRUE (stream.good()) << file;
}

std::string readBytes (const std::filesystem::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    std::string bytes;
    char buffer[65536];

    // The last short read leaves the stream failed, but gcount still holds its bytes, so the final
    // partial block is kept; a missing file gives an empty string.
    while (stream.read (buffer, sizeof (buffer)) || stream.gcount() > 0)
        bytes.append (buffer, static_cast<std::size_t> (stream.gcount()));

    return bytes;
}

std::vector<std::string> fileNamesIn (const std::filesystem::path& folder)
{
    std::vector<std::string> names;

    for (const auto& entry : std::filesystem::directory_iterator (folder))
        names.push_back (entry.path().filename().string());

    std::sort (names.begin(), names.end());
    return names;
}

quarle::presets::Preset productPreset (const std::string& name)
{
    return {"Fyr1", name, {{"drive", 0.5f}, {"tone", 0.5f}, {"mix", 1.0f}, {"output", 0.25f}}, {}};
}

std::string presetText (const quarle::presets::Preset& preset)
{
    std::string text;
    const auto result = quarle::presets::serialize (preset, text);
    // A non-fatal check, so the test goes on with whatever text was produced.
    EXPECT_EQ (result.code, 0) << result.message;
    return text;
}

std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find (from);
    EXPECT_NE (at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace (at, from.size(), to);
}

std::string resealed (std::string text)
{
    // Keeps everything up to and including the newline before the last end line; the text must
    // contain one.
    text.resize (text.rfind ("\nend ") + 1);

    char digits[17];
    // Sixteen zero-padded hex digits plus the terminator fill the buffer exactly, so the new end
    // line is as long as a well-formed one and file sizes do not change.
    std::snprintf (digits, sizeof (digits), "%016llx", static_cast<unsigned long long> (quarle::presets::detail::checksum (text)));
    return text + "end " + digits + "\n";
}
} // namespace presetTests
