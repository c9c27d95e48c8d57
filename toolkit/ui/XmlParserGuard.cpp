#include "toolkit/ui/XmlParserGuard.h"

#include <algorithm>
#include <cstring>

namespace kivo4::ui::detail
{
namespace
{
using Cursor = juce::String::CharPointerType;

/** Where reading a piece of markup left the reader. */
enum class Reading
{
    done,           ///< read whole, in step with the parser
    endsTheText,    ///< the text ended inside it, which ends the parser's reading as well
    outOfStep       ///< the parser could read it otherwise than we do
};

bool startsWith (Cursor p, const char* marker)
{
    return p.compareUpTo (juce::CharPointer_ASCII (marker), (int) std::strlen (marker)) == 0;
}

/** Moves past the first marker at or after p; false when the text holds none. */
bool skipPast (Cursor& p, const char* marker)
{
    const auto at = p.indexOf (juce::CharPointer_ASCII (marker));

    if (at < 0)
        return false;

    p += at + (int) std::strlen (marker);
    return true;
}

/** The parser's own test for a character of a tag's or an attribute's name. */
bool isNameCharacter (juce::juce_wchar c)
{
    if (c < 128)
        return juce::CharacterFunctions::isLetterOrDigit ((char) c) || c == '_' || c == '-' || c == ':' || c == '.';

    return c >= 160 && juce::CharacterFunctions::isLetterOrDigit (c);
}

void skipName (Cursor& p)
{
    while (isNameCharacter (*p))
        ++p;
}

/** Skips white space inside a tag. The parser's white space may be wider (it asks the locale),
    and would skip comments and processing instructions here too; whatever it would skip that this
    does not is left for the caller to find out of step. */
void skipSpace (Cursor& p)
{
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        ++p;
}

/** Moves past a reference, p just past its '&', when it is one the parser reads as exactly the
    reference and, for a numeric one, when it names a character XML has. The parser reads an
    unknown entity up to the next ';' anywhere in the text, reads past a numeric one whatever
    follows it, and reads on past the end of a text that ends inside a hexadecimal one. And it
    spells whatever number a numeric reference names as a character: half of a UTF-16 pair or a
    number past U+10FFFF as bytes that are no UTF-8, which copies of the text later write past
    their room, and zero as the end of the text. */
bool skipReference (Cursor& p)
{
    for (const auto* name : {"amp;", "quot;", "apos;", "lt;", "gt;"})
    {
        if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), (int) std::strlen (name)) == 0)
        {
            p += (int) std::strlen (name);
            return true;
        }
    }

    if (*p != '#')
        return false;

    const auto hexadecimal = *++p == 'x' || *p == 'X';

    if (hexadecimal)
        ++p;

    // The parser takes up to 8 hexadecimal or 12 decimal digits, and at least one of the latter.
    const auto mostDigits = hexadecimal ? 8 : 12;
    const auto base = hexadecimal ? 16u : 10u;
    auto digits = 0;

    const auto isDigit = [hexadecimal] (juce::juce_wchar c)
    { return hexadecimal ? juce::CharacterFunctions::getHexDigitValue (c) >= 0 : c >= '0' && c <= '9'; };

    // Twelve decimal digits fit in 64 bits; the parser keeps only the lowest 32 of what they name,
    // and what wraps to a character is no reference to it.
    std::uint64_t named = 0;

    for (; isDigit (*p); ++p)
    {
        if (++digits > mostDigits)
            return false;

        named = named * base + (std::uint64_t) juce::CharacterFunctions::getHexDigitValue (*p);
    }

    // A hexadecimal reference without digits names zero.
    if (*p != ';' || (digits == 0 && ! hexadecimal) || ! isXmlCharacter (named))
        return false;

    ++p;
    return true;
}

/** Reads a reference in text or in a value, p at its '&'. */
Reading readReference (Cursor& p)
{
    return skipReference (++p) ? Reading::done : Reading::outOfStep;
}

/** Reads an attribute's quoted value, p at its opening quote. */
Reading readQuotedValue (Cursor& p)
{
    const auto quote = p.getAndAdvance();

    for (;;)
    {
        const auto c = *p;

        if (c == 0)
            return Reading::endsTheText;

        if (c == quote)
        {
            ++p;
            return Reading::done;
        }

        if (c != '&')
            ++p;
        else if (readReference (p) != Reading::done)
            return Reading::outOfStep;
    }
}

/** Reads a start tag, p just past its '<'; opens tells whether the element holds children. */
Reading readStartTag (Cursor& p, bool& opens)
{
    // The parser allows white space between '<' and the name, and skips comments in it.
    if (! isNameCharacter (*p))
        return Reading::outOfStep;

    skipName (p);

    for (;;)
    {
        skipSpace (p);
        const auto c = *p;

        if (c == 0)
            return Reading::endsTheText;

        if (c == '/' && p[1] == '>')
        {
            p += 2;
            opens = false;
            return Reading::done;
        }

        if (c == '>')
        {
            ++p;
            opens = true;
            return Reading::done;
        }

        // After an unexpected character the parser gives up on the tag, then goes on reading the
        // rest of it as the parent's text and elements.
        if (! isNameCharacter (c))
            return Reading::outOfStep;

        skipName (p);
        skipSpace (p);

        if (*p == 0)
            return Reading::endsTheText;

        if (*p != '=')
            return Reading::outOfStep;

        skipSpace (++p);

        if (*p == 0)
            return Reading::endsTheText;

        if (*p != '"' && *p != '\'')
            return Reading::outOfStep;

        if (const auto value = readQuotedValue (p); value != Reading::done)
            return value;
    }
}

/** Reads the markup at p, its '<', and moves the depth by what it opens or closes. */
Reading readMarkup (Cursor& p, int& depth)
{
    // Inside an element the parser skips a processing instruction and then, finding text, goes
    // back to before it and skips it again, for ever. Only the header is ever written.
    if (depth > 0 && p[1] == '?')
        return Reading::outOfStep;

    // Comments, processing instructions and sections hold no elements; the parser looks for
    // their ends from just past their openings, as here.
    for (const auto& [opening, closing] : {std::pair{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}})
    {
        if (startsWith (p, opening))
        {
            p += (int) std::strlen (opening);
            return skipPast (p, closing) ? Reading::done : Reading::endsTheText;
        }
    }

    // An end tag ends at the next '>', whatever comes between; the parser stops without one.
    if (p[1] == '/')
    {
        depth = std::max (0, depth - 1);
        return skipPast (p, ">") ? Reading::done : Reading::endsTheText;
    }

    auto opens = false;
    const auto tag = readStartTag (++p, opens);

    if (tag == Reading::done && opens)
        ++depth;

    return tag;
}
} // namespace

bool isXmlCharacter (std::uint64_t codePoint) noexcept
{
    return codePoint == 0x9 || codePoint == 0xa || codePoint == 0xd || (codePoint >= 0x20 && codePoint <= 0xd7ff)
        || (codePoint >= 0xe000 && codePoint <= 0xfffd) || (codePoint >= 0x10000 && codePoint <= 0x10ffff);
}

bool isXmlText (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! isXmlCharacter (static_cast<juce::uint32> (p.getAndAdvance())))
            return false;

    return true;
}

bool xmlParserMayGoWrongOn (const juce::String& document, int deepestNesting)
{
    // The parser keeps a control character written as itself, and the framework's writer then
    // spells it as a reference, which no reading takes.
    if (! isXmlText (document))
        return true;

    auto depth = 0;

    for (auto p = document.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = *p;
        auto reading = Reading::done;

        if (c == '<')
            reading = readMarkup (p, depth);
        else if (c == '&')
            reading = readReference (p);
        else
            ++p;

        if (reading == Reading::outOfStep || depth > deepestNesting)
            return true;

        if (reading == Reading::endsTheText)
            return false;
    }

    return false;
}
} // namespace kivo4::ui::detail
