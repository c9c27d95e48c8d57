/*
 * Measures the shortcut sheet's key labels and stacks its rows. A label is split at spaces, and
 * each token is sized in the plain font or as a padded cap. The rows are then placed from the top,
 * with a heading inserted wherever the section changes.
 */
#include "toolkit/ui/ShortcutSheetLayout.h"

#include "toolkit/glass/BrandFont.h"

namespace kivo4::ui::detail
{
juce::StringArray keyTokensOf (const juce::String& keys)
{
    return juce::StringArray::fromTokens (keys, " ", "");
}

bool isPlainKeyToken (const juce::String& token)
{
    // Any lower-case letter makes a token plain text, so "Ctrl" is plain while "Z" or "CTRL" is
    // drawn as a cap.
    return token.isEmpty() || token == "+" || token.containsAnyOf ("abcdefghijklmnopqrstuvwxyz");
}

juce::Font plainKeyFont()
{
    return brandFont (11.5f, false);
}

juce::Font capKeyFont()
{
    return brandFont (9.5f, true).withExtraKerningFactor (0.08f);
}

juce::Font sectionHeadingFont()
{
    return brandFont (9.5f, true).withExtraKerningFactor (0.18f);
}

float singleLineTextWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

float keyTokenWidth (const juce::String& token)
{
    if (isPlainKeyToken (token))
        return singleLineTextWidth (plainKeyFont(), token);

    return singleLineTextWidth (capKeyFont(), token) + capPadding;
}

float keyLabelWidth (const juce::String& keys)
{
    auto width = 0.0f;

    for (const auto& token : keyTokensOf (keys))
        width += keyTokenWidth (token) + keyTokenSpacing;

    return width;
}

int placeShortcutRows (const std::vector<ShortcutSet::Row>& rows,
                       const std::function<void (const PlacedShortcutRow&)>& visit)
{
    auto y = 0;
    const juce::String* previousSection = nullptr;

    for (const auto& row : rows)
    {
        auto headingTop = -1;

        // With sections A, A, B: the first heading sits at 0 and row one at 24, row two at 49, the
        // next heading at 84 and row three at 108, and 133 is returned. A first row with an empty
        // section gets no heading.
        if (row.section != (previousSection != nullptr ? *previousSection : juce::String()))
        {
            headingTop = y == 0 ? 0 : y + sectionGap;
            y = headingTop + sectionHeadingHeight;
        }

        if (visit)
            visit ({row, headingTop, y});

        previousSection = &row.section;
        y += shortcutRowHeight;
    }

    return y;
}
} // namespace kivo4::ui::detail
