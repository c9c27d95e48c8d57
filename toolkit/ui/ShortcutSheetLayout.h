#pragma once

#include "toolkit/ui/ShortcutSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// How the shortcut sheet measures its key labels and its list; the sheet's painting and layout
// both go through these, so a label is drawn exactly as wide as it was measured.
namespace kivo4::ui::detail
{
inline constexpr int sectionHeadingHeight = 24;
inline constexpr int sectionGap = 10;
inline constexpr int shortcutRowHeight = 25;
inline constexpr float keyTokenSpacing = 4.0f;
inline constexpr float capPadding = 12.0f;

/** A key label's tokens: its text split at every single space (empty tokens included). */
juce::StringArray keyTokensOf (const juce::String& keys);

/** A token drawn as plain text rather than a key cap: empty, "+", or a word with lower-case
    letters (a gesture such as "drag"). */
bool isPlainKeyToken (const juce::String& token);

juce::Font plainKeyFont();
juce::Font capKeyFont();
juce::Font sectionHeadingFont();

/** The width of the text as one line in the font. */
float singleLineTextWidth (const juce::Font& font, const juce::String& text);

/** A plain token's text width, or a cap's text width plus its padding. */
float keyTokenWidth (const juce::String& token);

/** The width a row's key label takes: each token's width plus the spacing after it. */
float keyLabelWidth (const juce::String& keys);

/** Where one row of the list goes: its top, and the top of the section heading that comes before
    it, or -1 when it continues the previous row's section. */
struct PlacedShortcutRow
{
    const ShortcutSet::Row& row;
    int headingTop;
    int top;
};

/** Places the rows from the top down: a heading before each row whose section differs from the
    previous row's (the first row's is compared with an empty section), with a gap above it unless
    it starts the list. Hands each placement to the visitor, when given, and returns the height of
    the whole list. */
int placeShortcutRows (const std::vector<ShortcutSet::Row>& rows,
                       const std::function<void (const PlacedShortcutRow&)>& visit = {});
} // namespace kivo4::ui::detail
