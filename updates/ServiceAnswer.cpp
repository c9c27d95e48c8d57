#include "updates/ServiceAnswer.h"

#include <algorithm>
#include <limits>

namespace quarle::updates
{
namespace
{
/** The service's answer nests two deep: an object with an object of downloads in it. */
constexpr int deepestNesting = 8;

constexpr int longestVersion = 32, mostVersionGroups = 4;

/** Whether the bytes are UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
    U+10FFFF. The framework would read any other bytes as Windows-1252 and show what they happen
    to spell. */
bool isUtf8 (const juce::uint8* bytes, size_t size)
{
    for (size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        const auto following = (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : 0;

        if (following == 0 || size - i <= (size_t) following)
            return false;

        auto code = (juce::uint32) (lead & (0x3f >> following));

        for (auto k = 1; k <= following; ++k)
        {
            const auto next = bytes[i + (size_t) k];

            if ((next & 0xc0) != 0x80)
                return false;

            code = (code << 6) | (juce::uint32) (next & 0x3f);
        }

        const juce::uint32 smallestOfLength[] { 0, 0x80, 0x800, 0x10000 };

        if (code < smallestOfLength[following] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        i += (size_t) following + 1;
    }

    return true;
}

/** The most digits the framework's parser can build a number's parts from: it builds the whole
    part in a signed 64-bit integer and the exponent in an int, ten times over per digit, so 19
    nines in the one or 10 in the other overflow. */
constexpr size_t longestWholePart = 18, longestExponent = 9;

/** The most digits the run of them starting at text[at] may have: the parser builds a number's
    whole part and exponent, and leaves the digits of its fraction to the C library. */
size_t digitsAllowedAt (const char* text, size_t at)
{
    const auto before = at > 0 ? text[at - 1] : ' ';
    const auto isExponentMark = [] (char c) { return c == 'e' || c == 'E'; };

    if (before == '.')
        return std::numeric_limits<size_t>::max();

    if (isExponentMark (before) || ((before == '+' || before == '-') && at > 1 && isExponentMark (text[at - 2])))
        return longestExponent;

    return longestWholePart;
}

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

/** Whether the framework's JSON parser would go wrong on the text, found in one pass outside
    strings: descend deeper than the limit, build a number past what its integers hold, or read a
    number from a minus sign with no digit after it (it takes whatever character follows as the
    first digit, and past the end of the text when nothing does).

    The parser descends once per level on the worker thread's stack, and an answer of 20,000 "["
    within the 16 KiB it reads would take a whole host down with it. Strings follow the parser's
    rules: either quote opens one, the same quote closes it, and a backslash escapes the character
    after it; digits in them are text. */
bool outrunsTheParser (const char* text, size_t size, int deepestLevel)
{
    auto depth = 0;
    char quote = 0;
    size_t digits = 0, mostDigits = 0;

    for (size_t i = 0; i < size; ++i)
    {
        const auto c = text[i];

        if (quote != 0)
        {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;

            continue;
        }

        if (isDigit (c))
        {
            if (digits++ == 0)
                mostDigits = digitsAllowedAt (text, i);

            if (digits > mostDigits)
                return true;

            continue;
        }

        digits = 0;

        if (c == '"' || c == '\'')
            quote = c;
        else if ((c == '[' || c == '{') && ++depth > deepestLevel)
            return true;
        else if (c == ']' || c == '}')
            depth = std::max (0, depth - 1);
        else if (c == '-' && (i + 1 == size || ! isDigit (text[i + 1])))
            return true;
    }

    return false;
}

bool isVersionText (const juce::String& text)
{
    if (text.length() > longestVersion)
        return false;

    juce::StringArray groups;
    groups.addTokens (text, ".", "");

    if (groups.isEmpty() || groups.size() > mostVersionGroups)
        return false;

    return std::all_of (groups.begin(), groups.end(), [] (const juce::String& group)
                        { return group.isNotEmpty() && group.containsOnly ("0123456789"); });
}

bool isStringOrNumber (const juce::var& value)
{
    return value.isString() || value.isInt() || value.isInt64() || value.isDouble();
}
} // namespace

std::optional<ServiceAnswer> readServiceAnswer (const juce::MemoryBlock& body, const char* platformWord)
{
    const auto* bytes = static_cast<const char*> (body.getData());

    if (body.isEmpty() || ! isUtf8 (static_cast<const juce::uint8*> (body.getData()), body.getSize())
        || outrunsTheParser (bytes, body.getSize(), deepestNesting))
        return {};

    const auto parsed = juce::JSON::parse (juce::String::createStringFromData (bytes, (int) body.getSize()));
    auto* object = parsed.getDynamicObject();

    if (object == nullptr)
        return {};

    juce::var offered;

    for (const auto& name : { juce::String ("latest"), juce::String (platformWord) + "Version", juce::String ("version") })
    {
        offered = object->getProperty (name);

        if (offered.toString().isNotEmpty())
            break;
    }

    ServiceAnswer answer;
    answer.latest = offered.toString().trim();

    if (! isStringOrNumber (offered) || ! isVersionText (answer.latest))
        return {};

    answer.page = object->getProperty ("page").toString().trim();

    if (auto* downloads = object->getProperty ("download").getDynamicObject())
        answer.download = downloads->getProperty (platformWord).toString().trim();

    return answer;
}
} // namespace quarle::updates
