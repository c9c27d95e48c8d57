#include "toolkit/ui/XmlParserGuard.h"

#include <gtest/gtest.h>

namespace
{
using kivo4::ui::detail::xmlParserMayGoWrongOn;

// The readers' own tests take the common references through a whole file; these are the edges of
// what a reference names and how the parser reads its digits, in a value and in text alike.
TEST (XmlParserGuard, ANumericReferenceIsTakenOnlyWhenWhatItNamesIsACharacterXmlHas)
{
    struct Case
    {
        const char* reference;
        bool taken;
    };

    const Case cases[] {
        { "&#x8;", false },
        { "&#xA;", true },
        { "&#xD;", true },
        { "&#x1F;", false },
        { "&#x20;", true },
        { "&#xD7FF;", true },
        { "&#xDBFF;", false },
        { "&#xDC00;", false },
        { "&#xE000;", true },
        { "&#xFFFD;", true },
        { "&#x10000;", true },
        { "&#57343;", false },
        { "&#1114111;", true },
        { "&#1114112;", false },
        // Without digits a hexadecimal reference names zero.
        { "&#x;", false },
        // Leading zeros count among the 8 hexadecimal and 12 decimal digits the parser reads.
        { "&#X0000263a;", true },
        { "&#000000009786;", true },
        // The parser keeps the lowest 32 bits, which here spell 'A': no reference to it.
        { "&#4294967361;", false },
        { "&#xFFFFFFFF;", false },
    };

    for (const auto& c : cases)
    {
        const juce::String reference (c.reference);

        for (const auto& document : { "<a v=\"" + reference + "\"/>", "<a>" + reference + "</a>" })
            EXPECT_EQ (xmlParserMayGoWrongOn (document, 8), ! c.taken) << document;
    }
}
} // namespace
