#include "updates/ServiceAnswer.h"

#include <algorithm>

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

/** Whether the framework's JSON parser would descend deeper than the limit into the text: the
    arrays and objects opened outside strings, counted in one pass. It descends once per level on
    the worker thread's stack, and an answer of 20,000 "[" within the 16 KiB it reads would take a
    whole host down with it. Strings follow the parser's rules: either quote opens one, the same
    quote closes it, and a backslash escapes the character after it. */
bool nestsDeeperThan (const char* text, size_t size, int limit)
{
    auto depth = 0;
    char quote = 0;

    for (size_t i = 0; i < size; ++i)
    {
        const auto c = text[i];

        if (quote != 0)
        {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return true;
        else if (c == ']' || c == '}')
            depth = std::max (0, depth - 1);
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
        || nestsDeeperThan (bytes, body.getSize(), deepestNesting))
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
