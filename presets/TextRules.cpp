/*
 * Byte-level checks and conversions for preset text: spotting control codes and characters
 * reserved in file names, lowering ASCII letters, and writing and reading hex and bounded decimal
 * numbers. Each function stands alone and shares no state.
 */
#include "presets/TextRules.h"

namespace quarle::presets::detail
{
bool isControlCode (char32_t codePoint) noexcept
{
    // Covers 0x00 to 0x1f, DEL, and the C1 range 0x80 to 0x9f.
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f);
}

bool isFileNameReserved (char32_t codePoint) noexcept
{
    switch (codePoint)
    {
        case U'"':
        case U'*':
        case U'/':
        case U':':
        case U'<':
        case U'>':
        case U'?':
        case U'\\':
        case U'|':
            return true;
        default:
            return false;
    }
}

char lowerAscii (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char> (c - 'A' + 'a') : c;
}

std::string lowerAscii (std::string_view text)
{
    std::string lowered (text);

    for (auto& c : lowered)
        c = lowerAscii (c);

    return lowered;
}

void appendHex (std::string& text, std::uint64_t value, int digits)
{
    static constexpr const char* hexDigits = "0123456789abcdef";

    // Shifts run from the top digit down: digits 4 gives shifts 12, 8, 4, 0, so 0x1a2b appends
    // "1a2b"; digits of zero or less appends nothing.
    for (auto shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text.push_back (hexDigits[(value >> shift) & 0xfu]);
}

bool parseHex (std::string_view digits, std::uint64_t& value) noexcept
{
    // At most 16 digits, so the shifts never overflow 64 bits.
    if (digits.empty() || digits.size() > 16)
        return false;

    std::uint64_t result = 0;

    for (const auto c : digits)
    {
        std::uint64_t digit = 0;

        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint64_t> (c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint64_t> (c - 'a' + 10);
        else
            return false;

        result = (result << 4) | digit;
    }

    // The output is written only on success.
    value = result;
    return true;
}

bool parseDecimal (std::string_view digits, std::size_t maxDigits, std::uint64_t& value) noexcept
{
    // Eighteen nines stays below 2^64, so the loop needs no overflow check.
    if (digits.empty() || digits.size() > maxDigits || maxDigits > 18)
        return false;

    std::uint64_t result = 0;

    for (const auto c : digits)
    {
        if (c < '0' || c > '9')
            return false;

        result = result * 10 + static_cast<std::uint64_t> (c - '0');
    }

    value = result;
    return true;
}
} // namespace quarle::presets::detail
