#pragma once

#include "presets/Preset.h"
#include "presets/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarle::presets
{
/** The largest preset file that is read at all; anything longer is refused unread. */
inline constexpr std::size_t maxPresetFileBytes = 1048576;

/** Writes the file text of a preset. The text is cleared first and receives the file only on
    success, so a failed save can never write a partial preset.
*/
Result serialize (const Preset& preset, std::string& text);

/** Reads the bytes of a preset file, checking every line and the checksum. The preset is emptied
    first and receives the file's content only when every check passes and the file belongs to the
    given product.
*/
Result parse (std::string_view text, const std::string& product, Preset& preset);

namespace detail
{
/** Checks the magic, product and name lines that start at the position and moves the position
    past them. Listing reads only these, from the first few kilobytes of each file. Product and
    name are filled as their lines are read; callers use them only on success.
*/
Result parseHeaderLines (std::string_view text, std::size_t& position, std::string& product, std::string& name);

/** Takes the line that starts at the position, without its LF. Bytes after the last LF are
    never a line, so a file cut short mid-line reads as damaged rather than shorter.
*/
bool nextLine (std::string_view text, std::size_t& position, std::string_view& line) noexcept;

bool isValidProduct (std::string_view product) noexcept;

/** Printable ASCII without spaces, so that an id ends at the first space of its line. */
bool isValidParameterId (std::string_view id) noexcept;

bool isValidExtraKey (std::string_view key) noexcept;

/** 64-bit FNV-1a with this library's own offset basis: files already written depend on it, so
    it must not be "corrected" to the standard one. It detects damage, nothing more.
*/
std::uint64_t checksum (std::string_view bytes) noexcept;

/** Makes an extra's value fit on one line of the file. */
std::string escapeText (std::string_view text);

/** Reverses escapeText; false for a malformed escape or a value that grows too large. */
bool unescapeText (std::string_view text, std::string& out);
} // namespace detail
} // namespace quarle::presets
