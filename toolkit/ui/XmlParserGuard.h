#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace kivo4::ui::detail
{
/** Whether the framework's XML parser could go wrong on the document: descend deeper than
    deepestNesting into it, never finish, or make text that is not UTF-8 or that the framework
    cannot write back. It descends once per element on the reading thread's stack and keeps going
    after most errors, it loops forever on a processing instruction inside an element that text
    follows, and it spells whatever number a numeric character reference names as if it were a
    character, the halves of UTF-16 pairs, numbers past U+10FFFF and zero among them.

    So the document is read here first, without recursion, following the parser step by step over
    the shape that the framework's own writer gives: a header, comments and CDATA sections between
    elements, start tags whose attributes are each a name, "=" and a quoted value, end tags, and
    text, with the five named entities and numeric references, all of it of characters that XML
    has (isXmlCharacter), whether written as themselves or as references. Both the framework's
    properties file and the product escape every markup character in the values they write, so
    their files always have that shape as long as their values are XML text (isXmlText).

    Anything else (a character XML does not have, a quote outside an attribute's value, markup
    inside a tag, a processing instruction inside an element, a document type, any other entity,
    a character reference the parser would read past) answers true: it errs high, and only on
    documents that nothing here ever writes. A document that ends inside a comment, a section, a
    tag or a value ends the parser's reading there too, and is judged by what came before. */
bool xmlParserMayGoWrongOn (const juce::String& document, int deepestNesting);

/** Whether XML 1.0 has the character: tab, line feed, carriage return, U+0020 to U+D7FF, U+E000
    to U+FFFD and U+10000 to U+10FFFF. */
bool isXmlCharacter (std::uint64_t codePoint) noexcept;

/** Whether every character of the text is one XML has. The framework's writer spells any other
    character as a reference to it, which the guard above refuses: text that is not XML text must
    not be written into a document that is to be read back. */
bool isXmlText (const juce::String& text);
} // namespace kivo4::ui::detail
