#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/** Byte-level rules that preset names, preset files and preset folders share. */
namespace quarle::presets::detail
{
/** The C0 and C1 control codes and DEL. */
bool isControlCode (char32_t codePoint) noexcept;

/** The characters that some file system refuses in a file name: " * / : < > ? \ | */
bool isFileNameReserved (char32_t codePoint) noexcept;

char lowerAscii (char c) noexcept;

/** The text with A to Z lowered and every other byte unchanged. */
std::string lowerAscii (std::string_view text);

/** Appends the value's lowest digits hex digits, lower case, most significant first. */
void appendHex (std::string& text, std::uint64_t value, int digits);

/** Reads lower-case hex digits; upper case is refused so that a file has one spelling only. */
bool parseHex (std::string_view digits, std::uint64_t& value) noexcept;

/** Reads 1 to maxDigits ASCII digits, leading zeros allowed. */
bool parseDecimal (std::string_view digits, std::size_t maxDigits, std::uint64_t& value) noexcept;
} // namespace quarle::presets::detail
