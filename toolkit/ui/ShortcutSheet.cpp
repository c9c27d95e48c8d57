/*
 * Draws the shortcut overlay: a dimmed backdrop, then a shadowed glass card holding a title, a
 * hint and a scrolling list of the set's rows. show copies the rows into the list and lays the
 * sheet out again. resized sizes the card from the list height that placeShortcutRows reports, and
 * sets the key column from the widest key label. ListComponent::paint walks the same placement
 * through a callback, so the painted rows match the height the layout reserved. close hides the
 * sheet before it tells the owner.
 */
#include "toolkit/ui/ShortcutSheet.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/Palette.h"
#include "toolkit/ui/GlassCard.h"
#include "toolkit/ui/ShortcutSheetLayout.h"

#include <cmath>

namespace kivo4::ui
{
namespace
{
constexpr int narrowestWindow = 340;
constexpr int widestWindow = 680;
constexpr int cardMargin = 60; // the card leaves 30 of the window showing either side
constexpr int cardChrome = 76; // title above the list and hint below it
constexpr int shortestCard = 97;
// The card never takes more than 80% of the window's height unless shortestCard forces it.
constexpr double tallestCardShare = 0.8;
constexpr int listInsetX = 22;
constexpr int listTop = 40;
constexpr int listBottomSpace = 32;
constexpr int narrowestKeyColumn = 110;
constexpr int widestKeyColumn = 240;
constexpr int descriptionGap = 14;
constexpr float cornerSize = 10.0f;

const juce::Colour backdrop = juce::Colours::black.withAlpha ((juce::uint8) 0x8C);
const juce::DropShadow cardShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x80), 22, {0, 8});

/** Draws one line of text left-aligned and vertically centred in the area. */
void drawLine (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
               juce::Rectangle<float> area, bool ellipsisWhenTooLong)
{
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centredLeft, ellipsisWhenTooLong);
}

// The label width is capped at the row width, and the rule fills what is left after an 8 px gap.
// With a width of 300 and a label measuring 80, the label gets 82, and the rule starts at 90 and
// runs 210 wide. When 1 px or less is left, no rule is drawn.
void drawSectionHeading (juce::Graphics& g, const juce::String& section, float top, float width)
{
    const auto label = section.toUpperCase();
    const auto font = detail::sectionHeadingFont();
    const auto labelWidth = std::min (width, detail::singleLineTextWidth (font, label) + 2.0f);
    drawLine (g, label, font, glass::textDim, {0.0f, top, labelWidth, (float) detail::sectionHeadingHeight}, true);

    const auto rest = width - labelWidth;
    const auto gap = std::min (rest, 8.0f);
    const auto ruleWidth = rest - gap;

    if (ruleWidth > 1.0f)
    {
        g.setColour (glass::lineSoft);
        g.fillRect (juce::Rectangle<float> (labelWidth + gap, top + 11.5f, ruleWidth, 1.0f));
    }
}

// Tokens run left to right, each advancing x by its width plus the token spacing. Plain tokens are
// drawn as dim text. Every other token becomes a 17 px cap placed 3.5 px down the row, with its
// outline inset by half a pixel so the 1 px stroke stays inside the fill.
void drawKeyLabel (juce::Graphics& g, const juce::String& keys, float top)
{
    const auto rowHeight = (float) detail::shortcutRowHeight;
    auto x = 0.0f;

    for (const auto& token : detail::keyTokensOf (keys))
    {
        if (detail::isPlainKeyToken (token))
        {
            const auto font = detail::plainKeyFont();
            const auto width = detail::singleLineTextWidth (font, token);
            drawLine (g, token, font, glass::textDim, {x, top, width + 2.0f, rowHeight}, false);
            x += width + detail::keyTokenSpacing;
            continue;
        }

        const auto width = detail::keyTokenWidth (token);
        const juce::Rectangle<float> cap (x, top + 3.5f, width, 17.0f);
        g.setColour (glass::chip);
        g.fillRoundedRectangle (cap, 4.0f);
        g.setColour (glass::line);
        g.drawRoundedRectangle ({x + 0.5f, top + 4.0f, std::max (0.0f, width - 1.0f), 16.0f}, 4.0f, 1.0f);
        g.setFont (detail::capKeyFont());
        g.setColour (glass::textMid);
        g.drawText (token, cap, juce::Justification::centred, false);
        x += width + detail::keyTokenSpacing;
    }
}
} // namespace

ShortcutSheet::ListComponent::~ListComponent() = default;

void ShortcutSheet::ListComponent::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    // Descriptions all start at one x: the key column plus a fixed gap.
    const auto descriptionLeft = (float) (keyColumnWidth + descriptionGap);

    detail::placeShortcutRows (rows, [&] (const detail::PlacedShortcutRow& placed)
                               {
                                   // A negative headingTop means this row continues the previous
                                   // row's section, so no heading is drawn.
                                   if (placed.headingTop >= 0)
                                       drawSectionHeading (g, placed.row.section, (float) placed.headingTop, width);

                                   const auto top = (float) placed.top;
                                   drawKeyLabel (g, placed.row.keys, top);
                                   drawLine (g, placed.row.description, brandFont (13.0f, false), glass::textMid,
                                             {descriptionLeft, top, std::max (0.0f, width - descriptionLeft),
                                              (float) detail::shortcutRowHeight},
                                             true); });
}

ShortcutSheet::ShortcutSheet()
{
    setTitle ("Keyboard shortcuts");
    setDescription ("The plugin's shortcut and gesture guide");
    setWantsKeyboardFocus (true);
    setTooltip (juce::CharPointer_UTF8 ("KEYBOARD SHORTCUTS \xe2\x80\x94 gesture and key guide; Esc or click outside closes"));

    addAndMakeVisible (viewport);
    // False: the list is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&list, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (scrollBarThickness);

    auto& scrollBar = viewport.getVerticalScrollBar();
    scrollBar.setColour (juce::ScrollBar::thumbColourId, glass::textFaint);
    scrollBar.setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
}

ShortcutSheet::~ShortcutSheet()
{
    // Detaches the list before the members are destroyed in reverse order. The list goes before
    // the viewport, which would otherwise still point at it.
    viewport.setViewedComponent (nullptr, false);
}

void ShortcutSheet::show (juce::Component& parent, std::unique_ptr<ShortcutSheet>& holder, const ShortcutSet& set)
{
    if (holder == nullptr)
        holder.reset (new ShortcutSheet());

    auto& sheet = *holder;

    // Added hidden; it becomes visible only after it is sized and filled.
    if (sheet.getParentComponent() != &parent)
        parent.addChildComponent (sheet);

    sheet.setBounds (parent.getLocalBounds());
    sheet.list.rows = set.rows;

    // setBounds runs resized only when the size changes. New rows at the same size still need a
    // fresh layout, so it is called here directly, except while the sheet has no width.
    if (sheet.getWidth() > 0)
        sheet.resized();

    sheet.setVisible (true);
    // Brought to the front without focus; the focus is taken explicitly on the next line.
    sheet.toFront (false);
    sheet.grabKeyboardFocus();
}

void ShortcutSheet::close()
{
    // Hidden first, because onClose may destroy the sheet; nothing touches a member after that
    // call.
    setVisible (false);

    if (onClose)
        onClose();
}

void ShortcutSheet::mouseDown (const juce::MouseEvent& event)
{
    if (! card.contains (event.getPosition()))
        close();
}

bool ShortcutSheet::keyPressed (const juce::KeyPress& key)
{
    // Only Escape without modifiers closes. Returning false for any other key lets it reach the
    // components around the sheet.
    if (key != juce::KeyPress (juce::KeyPress::escapeKey))
        return false;

    close();
    return true;
}

void ShortcutSheet::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

void ShortcutSheet::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto listHeight = detail::placeShortcutRows (list.rows);

    // The window width is clamped to 340–680 before the margin is taken off. A 1000 px window
    // gives a 620 px card and a 300 px window a 280 px card, each centred.
    const auto cardWidth = juce::jlimit (narrowestWindow, widestWindow, width) - cardMargin;
    // The list height plus the title and hint, capped at 80% of the sheet's height and never below
    // 97. A 200 px list in a 600 px sheet gives min(276, 480) = 276.
    const auto cardHeight = std::max (shortestCard, std::min (listHeight + cardChrome, (int) (tallestCardShare * height)));
    card = {(width - cardWidth) / 2, (height - cardHeight) / 2, cardWidth, cardHeight};

    // The viewport sits inside the card, 22 px in from either side, 40 px below the card's top and
    // 32 px above its bottom, leaving room for the title and hint.
    viewport.setBounds (card.getX() + listInsetX, card.getY() + listTop,
                        cardWidth - 2 * listInsetX, cardHeight - listTop - listBottomSpace);

    auto widestLabel = 0.0f;

    for (const auto& row : list.rows)
        widestLabel = std::max (widestLabel, detail::keyLabelWidth (row.keys));

    // Rounded up so the widest label fits, then held between 110 and 240.
    list.keyColumnWidth = juce::jlimit (narrowestKeyColumn, widestKeyColumn, (int) std::ceil (widestLabel));
    // The list leaves room for the scroll bar and 2 px more, and is never narrower than 50. Its
    // height is the placed rows plus 4, so the viewport scrolls once the rows outgrow the card.
    list.setSize (std::max (viewport.getWidth() - scrollBarThickness, 52) - 2, listHeight + 4);
}

void ShortcutSheet::paint (juce::Graphics& g)
{
    g.fillAll (backdrop);

    const auto area = card.toFloat();
    juce::Path outline;
    outline.addRoundedRectangle (area, cornerSize);
    cardShadow.drawForPath (g, outline);
    detail::paintGlassCard (g, area, cornerSize, 6.0f);

    const auto left = area.getX() + (float) listInsetX;
    const auto textWidth = area.getWidth() - 2.0f * (float) listInsetX;
    drawLine (g, "KEYBOARD SHORTCUTS", brandFont (11.0f, true).withExtraKerningFactor (0.22f), glass::textDim,
              {left, area.getY() + 14.0f, textWidth, 26.0f}, true);
    // The hint sits in the 32 px strip that resized keeps free below the list.
    drawLine (g, "ESC OR CLICK OUTSIDE TO CLOSE", brandFont (9.5f, true).withExtraKerningFactor (0.1f), glass::textFaint,
              {left, area.getBottom() - 32.0f, textWidth, 18.0f}, true);
}
} // namespace kivo4::ui
