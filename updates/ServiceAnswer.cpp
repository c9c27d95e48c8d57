#include "updates/ServiceAnswer.h"

#include "toolkit/ui/TextFromBytes.h"

#include <algorithm>
#include <limits>

namespace quarle::updates
{
namespace
{
/** The service's answer nests two deep: an object with an object of downloads in it. */
constexpr int deepestNesting = 8;

constexpr int longestVersion = 32, mostVersionGroups = 4;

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

/** Whether the escape whose letter is at text[at], at most at the end, is a \u naming half of a
    UTF-16 pair. The parser spells each half on its own, paired or not, in bytes that are no UTF-8. */
bool escapesASurrogate (const char* text, size_t size, size_t at)
{
    if (size - at < 5 || text[at] != 'u')
        return false;

    auto named = 0;

    for (size_t i = at + 1; i < at + 5; ++i)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) text[i]);

        if (digit < 0)
            return false;

        named = named * 16 + digit;
    }

    return named >= 0xd800 && named <= 0xdfff;
}

/** Whether the framework's JSON parser would go wrong on the text, found in one pass: descend
    deeper than the limit, build a number past what its integers hold, read a number from a minus
    sign with no digit after it (it takes whatever character follows as the first digit, and past
    the end of the text when nothing does), or make a string that is not UTF-8 of a \u escape.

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
            {
                if (escapesASurrogate (text, size, i + 1))
                    return true;

                ++i;
            }
            else if (c == quote)
            {
                quote = 0;
            }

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

namespace detail
{
juce::var parseAnswer (const juce::MemoryBlock& body)
{
    const auto* bytes = static_cast<const char*> (body.getData());

    // Anything but UTF-8 the framework would read as Windows-1252 and show what it happens to spell.
    const auto text = kivo4::ui::utf8TextFromBytes (bytes, body.getSize());

    if (body.isEmpty() || ! text.has_value() || outrunsTheParser (bytes, body.getSize(), deepestNesting))
        return {};

    return juce::JSON::parse (*text);
}
} // namespace detail

std::optional<ServiceAnswer> readServiceAnswer (const juce::MemoryBlock& body, const char* platformWord)
{
    const auto parsed = detail::parseAnswer (body);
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
