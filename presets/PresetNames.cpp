#include "presets/PresetNames.h"

#include "presets/PresetFormat.h"
#include "presets/TextRules.h"
#include "toolkit/ui/TextFromBytes.h"

namespace quarle::presets
{
namespace
{
constexpr std::size_t maxNameCodePoints = 64;
constexpr std::size_t longestStem = 96;
constexpr std::size_t shortenedStemPrefix = 87;

// Besides the control codes, the marks that turn a menu item's reading direction or break its
// line: a name holding one could show as a different name than the one stored.
bool isRefusedInName (char32_t c) noexcept
{
    return detail::isControlCode (c) || c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

std::string_view trimSpaces (std::string_view text) noexcept
{
    while (! text.empty() && text.front() == ' ')
        text.remove_prefix (1);

    while (! text.empty() && text.back() == ' ')
        text.remove_suffix (1);

    return text;
}

void dropTrailingSpacesAndDots (std::string& text)
{
    while (! text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
}

bool isContinuationByte (char c) noexcept
{
    return (static_cast<unsigned char> (c) & 0xc0) == 0x80;
}

// Windows keeps these names for devices in every folder, whatever the extension.
bool isReservedDeviceName (std::string_view stem)
{
    const auto base = detail::lowerAscii (stem.substr (0, stem.find ('.')));

    for (const auto* device : {"con", "prn", "aux", "nul"})
        if (base == device)
            return true;

    if (base.size() < 4 || (base.compare (0, 3, "com") != 0 && base.compare (0, 3, "lpt") != 0))
        return false;

    const auto digit = std::string_view (base).substr (3);

    if (digit.size() == 1)
        return digit[0] >= '0' && digit[0] <= '9';

    // The superscript digits one, two and three count as digits to Windows as well.
    for (const auto* superscript : {"\xc2\xb9", "\xc2\xb2", "\xc2\xb3"})
        if (digit == superscript)
            return true;

    return false;
}
} // namespace

Result validateName (const std::string& name, std::string& trimmed)
{
    trimmed.clear();

    if (! kivo4::ui::isUtf8 (name))
        return fail (Failure::nameNotText);

    const auto text = trimSpaces (name);

    if (text.empty())
        return fail (Failure::nameMissing);

    std::size_t codePoints = 0;
    bool onlyDots = true;

    for (std::size_t position = 0; position < text.size(); ++codePoints)
    {
        char32_t codePoint = 0;
        position += kivo4::ui::decodeUtf8 (text, position, codePoint);

        if (isRefusedInName (codePoint))
            return fail (Failure::nameHasControlCharacters);

        onlyDots = onlyDots && codePoint == U'.';
    }

    if (codePoints > maxNameCodePoints)
        return fail (Failure::nameTooLong);

    if (onlyDots)
        return fail (Failure::nameOnlyDots);

    trimmed.assign (text);
    return {};
}

std::string fileStemFor (const std::string& name)
{
    std::string stem;
    stem.reserve (name.size() + 1);

    for (std::size_t position = 0; position < name.size();)
    {
        char32_t codePoint = 0;
        const auto length = kivo4::ui::decodeUtf8 (name, position, codePoint);

        if (length == 0)
        {
            stem.push_back ('_');
            ++position;
            continue;
        }

        if (detail::isControlCode (codePoint) || detail::isFileNameReserved (codePoint))
            stem.push_back ('_');
        else
            stem.append (name, position, length);

        position += length;
    }

    // A leading dot would hide the file on macOS and Linux.
    if (! stem.empty() && stem.front() == '.')
        stem.front() = '_';

    // Windows drops trailing spaces and dots, which would make two names share one file.
    dropTrailingSpacesAndDots (stem);

    if (stem.empty())
        return "preset";

    if (isReservedDeviceName (stem))
        stem.insert (stem.begin(), '_');

    if (stem.size() > longestStem)
    {
        auto cut = shortenedStemPrefix;

        while (cut > 0 && isContinuationByte (stem[cut]))
            --cut;

        stem.resize (cut);
        dropTrailingSpacesAndDots (stem);
        stem.push_back ('-');
        detail::appendHex (stem, detail::checksum (name) & 0xffffffffu, 8);
    }

    return stem;
}
} // namespace quarle::presets
