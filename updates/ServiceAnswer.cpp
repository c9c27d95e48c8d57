#include "updates/ServiceAnswer.h"

#include "toolkit/ui/TextFromBytes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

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

/** The half of a UTF-16 pair that the \u escape starting at text[at] names, if it names one. */
std::optional<char32_t> escapedHalfAt (std::string_view text, size_t at)
{
    if (at > text.size() || text.size() - at < 6 || text[at] != '\\' || text[at + 1] != 'u')
        return {};

    char32_t named = 0;

    for (auto i = at + 2; i < at + 6; ++i)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) text[i]);

        if (digit < 0)
            return {};

        named = named * 16 + (char32_t) digit;
    }

    if (named < 0xd800 || named > 0xdfff)
        return {};

    return named;
}

/** The text with each \u escape of half of a UTF-16 pair, in a string, spelled instead as the
    character it stands for, in UTF-8: a high half escaped right before a low one as the one
    character the pair names, and any other half as U+FFFD. The parser spells each half on its own,
    in bytes that are no UTF-8, and a service's encoder may escape every character past U+FFFF as
    such a pair. Strings follow the parser's rules, as in outrunsTheParser. */
std::string withEscapedPairsJoined (std::string_view text)
{
    constexpr char32_t replacementCharacter = 0xfffd;
    const auto isHigh = [] (char32_t half) { return half < 0xdc00; };

    std::string joined;
    joined.reserve (text.size());
    char quote = 0;

    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = text[i];

        if (quote == 0 || c != '\\')
        {
            if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            else if (c == quote)
                quote = 0;

            joined += c;
            continue;
        }

        if (const auto half = escapedHalfAt (text, i))
        {
            const auto low = isHigh (*half) ? escapedHalfAt (text, i + 6) : std::nullopt;
            const auto paired = low.has_value() && ! isHigh (*low);
            const auto named = paired ? 0x10000 + ((*half - 0xd800) << 10) + (*low - 0xdc00) : replacementCharacter;

            joined += juce::String::charToString ((juce::juce_wchar) named).toStdString();
            i += paired ? 11 : 5;
            continue;
        }

        // Any other escape stays as it is, the character it escapes with it.
        joined += c;

        if (i + 1 < text.size())
            joined += text[++i];
    }

    return joined;
}

/** Whether the framework's JSON parser would go wrong on the text, found in one pass: descend
    deeper than the limit, build a number past what its integers hold, read a number from a minus
    sign with no digit after it (it takes whatever character follows as the first digit, and past
    the end of the text when nothing does).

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
    const std::string_view bytes (static_cast<const char*> (body.getData()), body.getSize());

    // Joining escapes writes whole UTF-8 sequences only, and so never makes UTF-8 of bytes that are
    // not; anything but UTF-8 the framework would read as Windows-1252 and show what it happens to spell.
    const auto joined = withEscapedPairsJoined (bytes);
    const auto text = kivo4::ui::utf8TextFromBytes (joined.data(), joined.size());

    if (bytes.empty() || ! text.has_value() || outrunsTheParser (joined.data(), joined.size(), deepestNesting))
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
