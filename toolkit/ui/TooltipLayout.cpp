/*
 * Styles a tip's text into an attributed string and lays it out word-wrapped, making a leading
 * title bold and bright when the dash separator follows it within the first 47 characters.
 */
#include "toolkit/ui/TooltipLayout.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/Palette.h"

namespace kivo4::ui::detail
{
namespace
{
constexpr float textHeight = 13.0f;
constexpr float extraLineSpacing = 2.0f;

// A heading longer than this is a sentence that happens to contain a dash, not a title.
constexpr int longestHeading = 47;

const juce::String& headingSeparator()
{
    // A function-local static builds the string once, on first use.
    static const juce::String separator (juce::CharPointer_UTF8 (" \xe2\x80\x94 "));
    return separator;
}
} // namespace

juce::TextLayout makeTooltipLayout (const juce::String& text, float maximumWidth)
{
    juce::AttributedString attributed;
    attributed.setLineSpacing (extraLineSpacing);
    attributed.setJustification (juce::Justification::topLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setReadingDirection (juce::AttributedString::natural);

    const auto regular = brandFont (textHeight, false);
    const auto separatorAt = text.indexOf (headingSeparator());

    // separatorAt is -1 when there is no separator and 0 when nothing precedes it, so both take
    // the plain path. "Gain — boost" gives 4, making "Gain" the heading.
    if (separatorAt >= 1 && separatorAt <= longestHeading)
    {
        attributed.append (text.substring (0, separatorAt), brandFont (textHeight, true), glass::textHi);
        attributed.append (text.substring (separatorAt), regular, glass::textMid);
    }
    else
    {
        attributed.append (text, regular, glass::textMid);
    }

    juce::TextLayout layout;
    layout.createLayout (attributed, maximumWidth);
    return layout;
}
} // namespace kivo4::ui::detail
