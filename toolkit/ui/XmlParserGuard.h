#pragma once

#include <juce_core/juce_core.h>

namespace kivo4::ui::detail
{
/** Whether the framework's XML parser could go wrong on the document: descend deeper than
    deepestNesting into it, or never finish. It descends once per element on the reading thread's
    stack and keeps going after most errors, and it loops forever on a processing instruction
    inside an element that text follows.

    So the document is read here first, in one pass and without recursion, following the parser
    step by step over the shape that the framework's own writer gives: a header, comments and
    CDATA sections between elements, start tags whose attributes are each a name, "=" and a quoted
    value, end tags, and text, with the five named entities and numeric character references.
    Both the framework's properties file and the product escape every markup character in the
    values they write, so their files always have that shape.

    Anything else (a quote outside an attribute's value, markup inside a tag, a processing
    instruction inside an element, a document type, any other entity, a character reference the
    parser would read past) answers true: it errs high, and only on documents that nothing here
    ever writes. A document that ends inside a comment, a section, a tag or a value ends the
    parser's reading there too, and is judged by what came before. */
bool mayOutrunTheXmlParser (const juce::String& document, int deepestNesting);
} // namespace kivo4::ui::detail
