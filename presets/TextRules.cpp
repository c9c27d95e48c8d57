#include "presets/TextRules.h"

namespace quarle::presets::detail
{
std::size_t decodeUtf8 (std::string_view text, std::size_t position, char32_t& codePoint) noexcept
{
    if (position >= text.size())
        return 0;

    const auto lead = static_cast<unsigned char> (text[position]);

    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }

    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;

    if ((lead & 0xe0) == 0xc0)
    {
        length = 2;
        value = lead & 0x1fu;
        smallest = 0x80;
    }
    else if ((lead & 0xf0) == 0xe0)
    {
        length = 3;
        value = lead & 0x0fu;
        smallest = 0x800;
    }
    else if ((lead & 0xf8) == 0xf0)
    {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    }
    else
    {
        return 0;
    }

    if (text.size() - position < length)
        return 0;

    for (std::size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char> (text[position + i]);

        if ((next & 0xc0) != 0x80)
            return 0;

        value = (value << 6) | (next & 0x3fu);
    }

    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;

    codePoint = value;
    return length;
}

bool isControlCode (char32_t codePoint) noexcept
{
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

    for (auto shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text.push_back (hexDigits[(value >> shift) & 0xfu]);
}

bool parseHex (std::string_view digits, std::uint64_t& value) noexcept
{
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

    value = result;
    return true;
}

bool parseDecimal (std::string_view digits, std::size_t maxDigits, std::uint64_t& value) noexcept
{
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
