/*
 * Checks the glass tooltip in four ways: where GlassTooltipLookAndFeel::getTooltipBounds places
 * the card around the pointer and inside an area, how makeTooltipLayout wraps a tip and makes a
 * bold heading of the title before the first spaced dash, how drawTooltip paints the card and its
 * text, and how GlassTooltipWindow shows a tip inside its parent. Expected sizes come from
 * naturalCardSize, which builds the same layout the look-and-feel measures, so the placement
 * checks hold whatever widths the font gives. Drawing is checked against images made with the
 * support's render helper.
 */
#include "toolkit/glass/Palette.h"
#include "toolkit/ui/GlassTooltipLookAndFeel.h"
#include "toolkit/ui/GlassTooltipWindow.h"
#include "toolkit/ui/TooltipLayout.h"

#include "glass/support/HeadlessWindow.h"
#include "glass/support/ImageProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using kivo4::ui::GlassTooltipLookAndFeel;
using kivo4::ui::detail::makeTooltipLayout;
namespace glass = kivo4::glass;

// A long tip with a five-character title before a spaced em dash, so it both wraps at 316 pixels
// and gets a bold heading.
const juce::String driveTip (juce::CharPointer_UTF8 ("DRIVE \xe2\x80\x94 the one sound, deeper; 0\xe2\x80\x93 100 %. Drag; SHIFT = fine; wheel = 5 % steps; double-click = 20 %"));
// The spaced em dash that splits a heading from the rest of a tip.
const juce::String dash (juce::CharPointer_UTF8 (" \xe2\x80\x94 "));
// Fits on one line at the 316-pixel wrap width.
const juce::String shortTip ("Open the starting points menu");

/** The card's size before any limit: the text's measured size plus the padding. */
juce::Point<int> naturalCardSize (const juce::String& tip)
{
    // 316 is the wrap width the look-and-feel uses, and the padding is 12 on each side and 9 above
    // and below, as the drawing test's text rectangle shows. Rounding up keeps a fractional text
    // size from losing a pixel: 180.3 by 15.2 gives a card of 181 + 24 by 16 + 18, that is 205 by
    // 34.
    const auto layout = makeTooltipLayout (tip, 316.0f);
    return {(int) std::ceil (layout.getWidth()) + 24, (int) std::ceil (layout.getHeight()) + 18};
}

// Sides are chosen against the area's centre, not its origin: for the area {200, 100, 720, 440}
// the centre is (560, 320), so the pointer (500, 300) is left of it and above it and the card goes
// to (518, 322).
TEST (TooltipPlacement, CardGoesToTheSideOfTheMouseThatHasRoom)
{
    GlassTooltipLookAndFeel look;
    const auto size = naturalCardSize (shortTip);

    struct Case
    {
        const char* what;
        juce::Rectangle<int> area;
        juce::Point<int> mouse;
        juce::Point<int> expectedTopLeft;
    };

    // Expected positions as the pointer sees them: 18 right of / 22 below it, or the card's far
    // corner 12 left of / 8 above it once the pointer is past the area's centre.
    const Case cases[]{
        {"upper left", {0, 0, 720, 440}, {100, 80}, {118, 102}},
        {"exactly at the centre", {0, 0, 720, 440}, {360, 220}, {378, 242}},
        {"upper right", {0, 0, 720, 440}, {600, 80}, {600 - size.x - 12, 102}},
        {"lower left", {0, 0, 720, 440}, {100, 400}, {118, 400 - size.y - 8}},
        {"lower right", {0, 0, 720, 440}, {600, 400}, {600 - size.x - 12, 400 - size.y - 8}},
        {"one past the centre", {0, 0, 720, 440}, {361, 221}, {361 - size.x - 12, 221 - size.y - 8}},
        {"area not at the origin, left of its centre", {200, 100, 720, 440}, {500, 300}, {518, 322}},
        {"area not at the origin, right of its centre", {200, 100, 720, 440}, {600, 400}, {600 - size.x - 12, 400 - size.y - 8}},
    };

    // For the upper-left case the top left is 100 + 18 by 80 + 22, that is (118, 102). A pointer
    // exactly at the centre keeps the right and down placement, so only a pointer past the centre
    // flips the card.
    for (const auto& c : cases)
        EXPECT_EQ (look.getTooltipBounds (shortTip, c.mouse, c.area),
                   juce::Rectangle<int> (c.expectedTopLeft.x, c.expectedTopLeft.y, size.x, size.y))
            << c.what;
}

TEST (TooltipPlacement, CardIsPushedBackInsideTheArea)
{
    GlassTooltipLookAndFeel look;
    const auto size = naturalCardSize (shortTip);
    // The edge cases need a card wide enough to overflow half of the narrow area. With the pointer
    // one left of the centre, the card would start at centre + 17 and end past the right edge. One
    // right of the centre, it would start left of zero.
    ASSERT_GT (size.x, 100);

    struct Case
    {
        const char* what;
        juce::Rectangle<int> area;
        juce::Point<int> mouse;
        juce::Point<int> expectedTopLeft;
    };

    // A narrow area: the card is wider than the room to the right of a pointer left of the centre.
    const juce::Rectangle<int> narrow (0, 0, size.x + 60, 300);
    // The shallow area starts at (50, 40), so clamping to its top must give 40 and not 0.
    const juce::Rectangle<int> shallow (50, 40, 720, size.y + 30);

    // The pointer (-50, 900) is left of the centre and below it, so the card would start at x =
    // -32 and end 8 above y = 900; both are clamped, to 0 and to 440 minus the card's height.
    const Case cases[]{
        {"right edge", narrow, {narrow.getCentreX() - 1, 20}, {narrow.getRight() - size.x, 42}},
        {"left edge", narrow, {narrow.getCentreX() + 1, 20}, {0, 42}},
        {"bottom edge", shallow, {100, shallow.getCentreY() - 1}, {118, shallow.getBottom() - size.y}},
        {"top edge", shallow, {100, shallow.getCentreY() + 1}, {118, shallow.getY()}},
        {"pointer outside the area", {0, 0, 720, 440}, {-50, 900}, {0, 440 - size.y}},
    };

    for (const auto& c : cases)
    {
        const auto bounds = look.getTooltipBounds (shortTip, c.mouse, c.area);
        EXPECT_EQ (bounds, juce::Rectangle<int> (c.expectedTopLeft.x, c.expectedTopLeft.y, size.x, size.y)) << c.what;
        // The clamped card must lie wholly inside the area, not only at the expected corner.
        EXPECT_TRUE (c.area.contains (bounds)) << c.what;
    }
}

TEST (TooltipPlacement, CardTooLargeForTheAreaIsShrunkToItAtItsTopLeft)
{
    GlassTooltipLookAndFeel look;
    const juce::Rectangle<int> tiny (30, 20, 120, 24);

    // A card larger than the area both ways becomes the whole area, whichever side of the centre
    // the pointer is on.
    for (const auto& mouse : {juce::Point<int> (40, 25), juce::Point<int> (140, 40)})
        EXPECT_EQ (look.getTooltipBounds (driveTip, mouse, tiny), tiny) << mouse.toString();
}

TEST (TooltipLayout, LongTipsWrapByWordAt316Pixels)
{
    const auto wrapped = makeTooltipLayout (driveTip, 316.0f);
    EXPECT_LE (wrapped.getWidth(), 316.0f);
    EXPECT_GT (wrapped.getNumLines(), 1);

    // No word is cut: every line ends at a word boundary of the tip.
    for (int i = 0; i < wrapped.getNumLines() - 1; ++i)
    {
        const auto& line = wrapped.getLine (i);
        const auto end = line.stringRange.getEnd();
        // A line ends at a word boundary when the character just before its end, or the one at its
        // end, is whitespace. The last line is left out because it ends at the tip's end.
        EXPECT_TRUE (end >= driveTip.length() || juce::CharacterFunctions::isWhitespace (driveTip[end - 1]) || juce::CharacterFunctions::isWhitespace (driveTip[end]))
            << "line " << i << " ends at " << end;
    }

    const auto single = makeTooltipLayout (shortTip, 316.0f);
    EXPECT_EQ (single.getNumLines(), 1);
    EXPECT_LT (single.getWidth(), 316.0f);

    GlassTooltipLookAndFeel look;
    // The card's width is the text width plus 24 of padding, so wrapping caps it at 340 even in a
    // 2000-pixel area.
    EXPECT_LE (look.getTooltipBounds (driveTip, {10, 10}, {0, 0, 2000, 2000}).getWidth(), 316 + 24);
}

TEST (TooltipLayout, ShortTitleBeforeTheDashBecomesABoldHeading)
{
    struct Case
    {
        const char* what;
        juce::String text;
        int headingLength; // 0: all regular
    };

    // Only a title of at most 47 characters before the first spaced dash turns bold, and a dash at
    // index 0 leaves no title. With two dashes only the text before the first one is the heading,
    // three characters for "Mix"; a plain hyphen is no dash at all.
    const Case cases[]{
        {"the Drive knob's tip", driveTip, 5},
        {"dash at index 1", "A" + dash + "one letter", 1},
        {"dash at index 47", juce::String::repeatedString ("h", 47) + dash + "rest", 47},
        {"dash at index 48", juce::String::repeatedString ("h", 48) + dash + "rest", 0},
        {"dash first", dash + "starts with the dash", 0},
        {"no dash", "Plain tip - with a hyphen", 0},
        {"a second dash is not a heading", "Mix" + dash + "blend" + dash + "more", 3},
    };

    for (const auto& c : cases)
    {
        const auto layout = makeTooltipLayout (c.text, 2000.0f);
        ASSERT_EQ (layout.getNumLines(), 1) << c.what;
        const auto& runs = layout.getLine (0).runs;
        ASSERT_FALSE (runs.isEmpty()) << c.what;

        auto boldCharacters = 0;

        for (const auto* run : runs)
        {
            const auto bold = run->font.isBold();
            // Bold runs use glass::textHi and regular runs use glass::textMid, all 13 pixels high.
            EXPECT_EQ (run->colour, bold ? glass::textHi : glass::textMid) << c.what;
            EXPECT_FLOAT_EQ (run->font.getHeight(), 13.0f) << c.what;

            if (bold)
            {
                // The bold text must begin the tip. Adding up the bold runs' lengths counts the
                // heading even when the layout splits it into several runs.
                EXPECT_EQ (run->stringRange.getStart(), 0) << c.what;
                boldCharacters += run->stringRange.getLength();
            }
        }

        EXPECT_EQ (boldCharacters, c.headingLength) << c.what;
    }
}

TEST (TooltipCard, IsAGlassCardWithRoundedCornersAndAnOutline)
{
    GlassTooltipLookAndFeel look;
    const auto bounds = look.getTooltipBounds (shortTip, {10, 10}, {0, 0, 720, 440});
    const auto image = kivo4::testing::render (bounds.getWidth(), bounds.getHeight(), [&] (juce::Graphics& g)
                                               { look.drawTooltip (g, shortTip, bounds.getWidth(), bounds.getHeight()); });

    // The top-left pixel lies outside the rounded corner, so nothing is drawn there.
    EXPECT_TRUE (kivo4::testing::isClear (image, {0.5f, 0.5f})) << "rounded corner";
    // Halfway down the left edge, the outermost column shows the outline colour.
    EXPECT_TRUE (kivo4::testing::showsColour (image, {0.5f, (float) bounds.getHeight() / 2.0f}, glass::line, 3, 0x40)) << "outline";

    // Inside the padding below the text: the body's gradient, near its dark bottom colour.
    const auto bottomInside = kivo4::testing::pixelAt (image, {6.5f, (float) bounds.getHeight() - 3.5f});
    EXPECT_LE (kivo4::testing::rgbDistance (bottomInside, glass::glassBg), 4);
    EXPECT_GE (bottomInside.getAlpha(), 0xF0);

    const auto topInside = kivo4::testing::pixelAt (image, {6.5f, 4.5f});
    // At the top the body is close to glass::bar brightened by 0.05, against glassBg at the
    // bottom.
    EXPECT_LE (kivo4::testing::rgbDistance (topInside, glass::bar.brighter (0.05f)), 4);
}

TEST (TooltipCard, DrawsTheTextWrappedExactlyAsItWasMeasured)
{
    GlassTooltipLookAndFeel look;

    // The third tip also has a heading, so bold and regular runs are drawn from a tip other than
    // driveTip.
    for (const auto& tip : {shortTip, driveTip, juce::String ("Output" + dash + "trim after everything else, in dB")})
    {
        const auto bounds = look.getTooltipBounds (tip, {10, 10}, {0, 0, 720, 440});
        const auto w = bounds.getWidth();
        const auto h = bounds.getHeight();

        const auto drawn = kivo4::testing::render (w, h, [&] (juce::Graphics& g)
                                                   { look.drawTooltip (g, tip, w, h); });
        const auto measured = kivo4::testing::render (w, h, [&] (juce::Graphics& g)
                                                      {
                                                          look.drawTooltip (g, {}, w, h);
                                                          // The reference paints the card with no text, then
                                                          // draws the 316-pixel layout into the padded
                                                          // rectangle, offset by half a pixel. Equal pixels
                                                          // mean drawTooltip uses the same wrap and position
                                                          // that getTooltipBounds measured, so the card fits
                                                          // its text.
                                                          makeTooltipLayout (tip, 316.0f).draw (g, {12.5f, 9.5f, (float) w - 24.0f, (float) h - 18.0f}); });

        EXPECT_TRUE (kivo4::testing::samePixels (drawn, measured)) << tip;
    }
}

TEST (GlassTooltipWindow, ShowsTheTipAsAGlassCardInsideItsParent)
{
    kivo4::testing::HeadlessWindow window{{0, 0, 720, 440}};
    GlassTooltipLookAndFeel reference;

    {
        // Passing the window as parent makes the tooltip window its child.
        kivo4::ui::GlassTooltipWindow tooltips (&window, 700);
        EXPECT_EQ (tooltips.getParentComponent(), &window);
        EXPECT_FALSE (tooltips.isOpaque());
        EXPECT_NE (dynamic_cast<GlassTooltipLookAndFeel*> (&tooltips.getLookAndFeel()), nullptr);
        EXPECT_FALSE (tooltips.isVisible());

        const juce::Point<int> mouse (600, 400);
        // displayTip takes a screen position, while the expected bounds use the same point in the
        // parent's coordinates with the parent's local bounds as the area. The card is therefore
        // placed and clamped within the parent.
        tooltips.displayTip (window.localPointToGlobal (mouse), driveTip);
        EXPECT_TRUE (tooltips.isVisible());
        EXPECT_EQ (tooltips.getBounds(), reference.getTooltipBounds (driveTip, mouse, window.getLocalBounds()));

        const auto card = kivo4::testing::HeadlessWindow::snapshot (tooltips);
        const auto expected = kivo4::testing::render (tooltips.getWidth(), tooltips.getHeight(), [&] (juce::Graphics& g)
                                                      { reference.drawTooltip (g, driveTip, tooltips.getWidth(), tooltips.getHeight()); });
        EXPECT_TRUE (kivo4::testing::samePixels (card, expected));

        tooltips.hideTip();
        EXPECT_FALSE (tooltips.isVisible());
    }

    // Leaving the scope destroys the tooltip window, and the check is that it takes itself out of
    // the parent.
    EXPECT_EQ (window.getNumChildComponents(), 0);
}
} // namespace
