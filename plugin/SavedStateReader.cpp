#include "plugin/SavedStateReader.h"

#include "toolkit/ui/TextFromBytes.h"
#include "toolkit/ui/XmlParserGuard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>

namespace fyrel
{
namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

// What the product writes is a declaration, three levels of elements with one entry per
// parameter, and a handful of attributes each (a preset name may add some '=' of its own). The
// bounds leave room many times over, and keep the parser's recursion, its interning of
// attribute names and the tree's property lookups, all of which grow faster than the text,
// small whatever a state holds.
constexpr std::ptrdiff_t mostMarkupOpenings = 64;
constexpr std::ptrdiff_t mostAttributeMarks = 256;

/** Rules the text out before parsing for what the framework never writes and its parser cannot
    survive, or would read as characters that no text holds: the shared guard follows the parser
    over the shape the framework writes. */
bool hasWritableShape (std::string_view text, const juce::String& utf8)
{
    // Each level of nesting takes a '<' of its own, and each attribute an '=', so counting them
    // bounds the depth, the entries and the attributes, whatever is quoted where; the guard's
    // bound on the depth is then never the one that refuses.
    return std::count (text.begin(), text.end(), '<') <= mostMarkupOpenings
        && std::count (text.begin(), text.end(), '=') <= mostAttributeMarks
        && ! kivo4::ui::detail::xmlParserMayGoWrongOn (utf8, static_cast<int> (mostMarkupOpenings));
}

/** The parser takes a document that ends inside its root's start tag as if it were complete, so
    a state cut short must be caught by its end: the root's end tag, or the end of an empty root. */
bool endsWithClosedRoot (std::string_view text, const juce::XmlElement& root)
{
    const auto last = text.find_last_not_of (" \t\r\n");

    if (last == std::string_view::npos)
        return false;

    const auto body = text.substr (0, last + 1);
    const auto endTag = ("</" + root.getTagName() + ">").toStdString();
    const auto endsWith = [body] (std::string_view tail)
    { return body.size() >= tail.size() && body.substr (body.size() - tail.size()) == tail; };

    return root.getFirstChildElement() == nullptr ? (endsWith ("/>") || endsWith (endTag)) : endsWith (endTag);
}
} // namespace

std::unique_ptr<juce::XmlElement> parseSavedState (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto storedLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (storedLength <= 0)
        return {};

    const auto* bytes = static_cast<const char*> (data) + 8;
    const auto length = juce::jmin (sizeInBytes - 8, storedLength);

    // The framework writes the text and a NUL after it; what follows a NUL is not the state's.
    const std::string_view text (bytes, ::strnlen (bytes, static_cast<size_t> (length)));

    // The parser trusts the lead byte of a multi-byte sequence and, on text that is not UTF-8,
    // reads past the end of it.
    const auto utf8 = kivo4::ui::utf8TextFromBytes (text.data(), text.size());

    if (! utf8.has_value() || ! hasWritableShape (text, *utf8))
        return {};

    juce::XmlDocument document (*utf8);
    auto root = document.getDocumentElement();

    if (root == nullptr || ! endsWithClosedRoot (text, *root))
        return {};

    return root;
}

juce::ValueTree cleanParameterState (const juce::ValueTree& stored)
{
    static const juce::Identifier entryType { "PARAM" }, idKey { "id" }, valueKey { "value" };
    juce::ValueTree clean { stored.getType() };
    std::set<juce::String> seenIds;

    // The framework would pass a stored "nan" straight to the parameter and on to the audio;
    // with repeated ids it ties one parameter to two entries and then saves a state that no
    // longer holds that parameter's value; an entry without an id comes back changed on the
    // next save. An entry that is left out leaves its parameter at the default, as for any
    // parameter the state does not mention.
    for (const auto& entry : stored)
    {
        const auto id = entry.getProperty (idKey).toString();
        const auto& value = entry.getProperty (valueKey);

        if (! entry.hasType (entryType) || id.isEmpty() || value.isVoid() || ! std::isfinite (static_cast<double> (value))
            || ! seenIds.insert (id).second)
            continue;

        clean.appendChild (juce::ValueTree { entryType, { { idKey, id }, { valueKey, value } } }, nullptr);
    }

    return clean;
}
} // namespace fyrel
