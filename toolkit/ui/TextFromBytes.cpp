#include "toolkit/ui/TextFromBytes.h"

#include <limits>
#include <vector>

namespace kivo4::ui
{
namespace
{
constexpr std::string_view utf8ByteOrderMark { "\xef\xbb\xbf" };

/** The framework counts a text's characters in an int, and its readers count bytes so too: past
    that count a length wraps, so such bytes are refused before any of them is read. */
bool isTooLongForText (std::size_t size) noexcept
{
    return size > static_cast<std::size_t> (std::numeric_limits<int>::max());
}

/** The bytes without the UTF-8 byte-order mark that may lead them. */
std::string_view withoutUtf8Mark (std::string_view bytes)
{
    return bytes.substr (0, utf8ByteOrderMark.size()) == utf8ByteOrderMark ? bytes.substr (utf8ByteOrderMark.size()) : bytes;
}

/** Text from code points gathered here, each of them one the framework spells in well-formed
    UTF-8; a zero ends it. */
juce::String textOfCodePoints (std::vector<juce::juce_wchar>& codePoints)
{
    codePoints.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (codePoints.data()));
}

/** UTF-16 after its mark, with a pair of surrogates read as the one character it spells and a
    surrogate without its partner as the replacement character. An odd last byte is no unit. */
juce::String textFromUtf16 (const juce::uint8* bytes, std::size_t size, bool bigEndian)
{
    const auto units = (size - 2) / 2;
    const auto unitAt = [bytes, bigEndian] (std::size_t index) -> juce::juce_wchar
    {
        const auto* unit = bytes + 2 + 2 * index;
        return bigEndian ? (unit[0] << 8 | unit[1]) : (unit[1] << 8 | unit[0]);
    };
    const auto isLeading = [] (juce::juce_wchar u) { return u >= 0xd800 && u <= 0xdbff; };
    const auto isTrailing = [] (juce::juce_wchar u) { return u >= 0xdc00 && u <= 0xdfff; };

    std::vector<juce::juce_wchar> codePoints;
    codePoints.reserve (units + 1);

    for (std::size_t i = 0; i < units; ++i)
    {
        auto unit = unitAt (i);

        if (isLeading (unit) && i + 1 < units && isTrailing (unitAt (i + 1)))
            unit = 0x10000 + ((unit - 0xd800) << 10) + (unitAt (++i) - 0xdc00);
        else if (isLeading (unit) || isTrailing (unit))
            unit = 0xfffd;

        codePoints.push_back (unit);
    }

    return textOfCodePoints (codePoints);
}

juce::String textFromWindows1252 (std::string_view bytes)
{
    std::vector<juce::juce_wchar> codePoints;
    codePoints.reserve (bytes.size() + 1);

    for (const auto byte : bytes)
        codePoints.push_back (juce::CharacterFunctions::getUnicodeCharFromWindows1252Codepage (static_cast<juce::uint8> (byte)));

    return textOfCodePoints (codePoints);
}
} // namespace

std::size_t decodeUtf8 (std::string_view bytes, std::size_t position, char32_t& codePoint) noexcept
{
    if (position >= bytes.size())
        return 0;

    const auto lead = static_cast<unsigned char> (bytes[position]);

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

    if (bytes.size() - position < length)
        return 0;

    for (std::size_t i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char> (bytes[position + i]);

        if ((next & 0xc0) != 0x80)
            return 0;

        value = (value << 6) | (next & 0x3fu);
    }

    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;

    codePoint = value;
    return length;
}

bool isUtf8 (std::string_view bytes) noexcept
{
    for (std::size_t position = 0; position < bytes.size();)
    {
        char32_t codePoint = 0;
        const auto length = decodeUtf8 (bytes, position, codePoint);

        if (length == 0)
            return false;

        position += length;
    }

    return true;
}

std::optional<juce::String> utf8TextFromBytes (const void* data, std::size_t size)
{
    if (size == 0)
        return juce::String();

    if (data == nullptr || isTooLongForText (size))
        return {};

    auto text = std::string_view (static_cast<const char*> (data), size);
    text = text.substr (0, text.find ('\0'));

    if (! isUtf8 (text))
        return {};

    text = withoutUtf8Mark (text);

    // Only a range that holds at least one character: the framework reads the first one before it
    // looks at where the range ends.
    if (text.empty())
        return juce::String();

    return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + text.size()));
}

juce::String textFromBytes (const void* data, std::size_t size)
{
    if (data == nullptr || size == 0 || isTooLongForText (size))
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes))
        return textFromUtf16 (bytes, size, true);

    if (size >= 2 && juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
        return textFromUtf16 (bytes, size, false);

    if (auto text = utf8TextFromBytes (data, size))
        return *text;

    // Windows-1252 leaves out a UTF-8 mark too, as the framework does.
    return textFromWindows1252 (withoutUtf8Mark (std::string_view (static_cast<const char*> (data), size)));
}
} // namespace kivo4::ui
