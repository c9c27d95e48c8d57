/*
 * Tests ShortcutSheet, the overlay that shows a ShortcutSet as a scrolling list on a card centred
 * over its parent. Layout tests use SheetOver, a plain parent with no window. They compare the
 * card, viewport, list and key-column bounds with the numbers worked out in each case. Paint tests
 * render the list and count key-cap runs by pixel colour. ShortcutSheetOnScreen puts a focusable
 * SheetHost in a headless window and sends keys and clicks through the peer, so events take the
 * real path: Escape and clicks outside the card close the sheet, and other keys reach the host.
 * ShortcutSheet::show fills the owner's unique_ptr and reuses a sheet that is already there.
 */
#include "toolkit/glass/Palette.h"
#include "toolkit/ui/ShortcutSheet.h"
#include "toolkit/ui/ShortcutSheetLayout.h"

#include "glass/support/HeadlessWindow.h"
#include "glass/support/ImageProbes.h"

#include <gtest/gtest.h>

namespace
{
using juce::KeyPress;
using kivo4::ui::ShortcutSet;
using kivo4::ui::ShortcutSheet;
namespace glass = kivo4::glass;

/** A set of n rows with one-letter keys in one section. */
ShortcutSet setOfRows (int n, const juce::String& section = "FYREL")
{
    ShortcutSet set;
    set.currentSection = section;

    // Keys run from A to Z and then start again, and each description is unique.
    for (int i = 0; i < n; ++i)
        set.add ({}, juce::String::charToString ((juce::juce_wchar) ('A' + i % 26)), "Row " + juce::String (i), {});

    return set;
}

/** The sheet shown over a plain component of the given size, as over a window. */
struct SheetOver
{
    SheetOver (int width, int height, const ShortcutSet& set)
    {
        parent.setSize (width, height);
        // show fills sheet, and the sheet covers the whole parent.
        ShortcutSheet::show (parent, sheet, set);
    }

    // Declared before sheet, so the sheet, a child of parent, is destroyed first.
    juce::Component parent;
    std::unique_ptr<ShortcutSheet> sheet;
};

/** A window holding one component, which receives the keys the sheet does not use. */
class SheetHost : public juce::Component
{
public:
    // Focusable, so the keys the sheet passes on land here.
    SheetHost() { setWantsKeyboardFocus (true); }

    bool keyPressed (const KeyPress& key) override
    {
        heard.add (key);
        // Takes every key, so press() reports true for any key the sheet forwards.
        return true;
    }

    juce::Array<KeyPress> heard;
};

class ShortcutSheetOnScreen : public ::testing::Test
{
protected:
    ShortcutSheetOnScreen()
    {
        host.setBounds (0, 0, 720, 440);
        window.addAndMakeVisible (host);
    }

    ShortcutSheet& showSheet (const ShortcutSet& set)
    {
        ShortcutSheet::show (host, sheet, set);
        return *sheet;
    }

    // Goes through the peer, so focus and the passing-on of keys happen as they would in a real
    // window. Returns whether any component used the key.
    bool press (const KeyPress& key) { return window.getPeer()->handleKeyPress (key); }

    void click (juce::Point<int> positionInHost)
    {
        auto* peer = window.getPeer();
        // Clicks are given in the host's coordinates and turned into the window's before they
        // reach the peer.
        const auto at = window.getLocalPoint (&host, positionInHost).toFloat();
        const auto now = juce::Time::currentTimeMillis();
        // A press followed 5 ms later by a release at the same point makes one left click.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 5);
    }

    kivo4::testing::HeadlessWindow window{{0, 0, 720, 440}};
    SheetHost host;
    std::unique_ptr<ShortcutSheet> sheet;
};

TEST (ShortcutSheetLayout, CardIsCentredAndSizedToTheWindowAndTheList)
{
    struct Case
    {
        const char* what;
        int windowWidth;
        int windowHeight;
        int rows;
        juce::Rectangle<int> expectedCard;
    };

    // One section of n rows is 24 + 25 n high; the card adds 76 for its title and hint.
    const Case cases[]{
        {"empty set: the smallest card", 720, 440, 0, {50, 171, 620, 97}},
        {"a few rows", 720, 440, 3, {50, 132, 620, 24 + 75 + 76}},
        {"wide window: the card stays 620 wide", 1000, 440, 3, {190, 132, 620, 175}},
        {"medium window", 500, 440, 3, {30, 132, 440, 175}},
        {"narrow window: the card stays 280 wide", 300, 440, 3, {10, 132, 280, 175}},
        {"narrower than the card: overhangs both sides", 250, 440, 3, {-15, 132, 280, 175}},
        {"odd overhang truncates towards zero", 251, 440, 3, {-14, 132, 280, 175}},
        {"long list: 80 % of the window", 720, 440, 30, {50, 44, 620, 352}},
        {"short window: never below 97", 720, 100, 30, {50, 1, 620, 97}},
    };

    for (const auto& c : cases)
    {
        const SheetOver shown (c.windowWidth, c.windowHeight, setOfRows (c.rows));
        const auto& sheet = shown.sheet;

        EXPECT_EQ (sheet->getBounds(), shown.parent.getLocalBounds()) << c.what;
        EXPECT_EQ (sheet->getCardBounds(), c.expectedCard) << c.what;

        const auto card = c.expectedCard;
        // The viewport sits 22 in from each side, 40 below the card's top and 32 above its bottom.
        EXPECT_EQ (sheet->getViewport().getBounds(), juce::Rectangle<int> (card.getX() + 22, card.getY() + 40, card.getWidth() - 44, card.getHeight() - 72)) << c.what;
        // The list is the viewport's width less the 8-wide scroll bar and 2 more.
        EXPECT_EQ (sheet->getList().getWidth(), card.getWidth() - 44 - 8 - 2) << c.what;
    }
}

TEST (ShortcutSheetLayout, ListHeightCountsHeadingsAndTheGapsBeforeThem)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> sections;
        int expectedHeight;
    };

    // A heading is 24 high, a row 25, and each heading after the first adds a gap of 10. Leading
    // untitled rows have no heading, but an untitled row after a titled one starts a new, empty
    // heading.
    const Case cases[]{
        {"nothing", {}, 0},
        {"untitled rows need no heading", {"", ""}, 50},
        {"one section", {"CONTROLS", "CONTROLS"}, 24 + 50},
        {"two sections", {"CONTROLS", "CONTROLS", "FYREL"}, 24 + 50 + 10 + 24 + 25},
        {"an untitled row after a titled one starts an empty heading", {"CONTROLS", ""}, 24 + 25 + 10 + 24 + 25},
        {"a section coming back is a new heading", {"A", "B", "A"}, 24 + 25 + 2 * (10 + 24 + 25)},
    };

    for (const auto& c : cases)
    {
        ShortcutSet set;

        for (const auto* section : c.sections)
        {
            set.currentSection = section;
            set.add ({}, "X", "x", {});
        }

        const SheetOver shown (720, 2000, set);
        const auto& sheet = shown.sheet;
        // The sheet's list is 4 taller than the rows the layout places.
        EXPECT_EQ (sheet->getList().getHeight(), c.expectedHeight + 4) << c.what;
        EXPECT_EQ (kivo4::ui::detail::placeShortcutRows (set.rows), c.expectedHeight) << c.what;
    }
}

TEST (ShortcutSheetLayout, TallListScrollsBesideAnEightPixelScrollBar)
{
    // 30 rows need 850 pixels, but the viewport gets 352 - 72 = 280, so it must scroll.
    const SheetOver shown (720, 440, setOfRows (30));
    const auto& sheet = shown.sheet;

    auto& viewport = sheet->getViewport();
    EXPECT_EQ (viewport.getScrollBarThickness(), 8);
    EXPECT_TRUE (viewport.canScrollVertically());
    EXPECT_FALSE (viewport.canScrollHorizontally());
    EXPECT_TRUE (viewport.getVerticalScrollBar().isVisible());
    // The list leaves room for the scroll bar, so no horizontal scrolling is needed.
    EXPECT_LE (sheet->getList().getWidth() + 8, viewport.getWidth());
}

TEST (ShortcutSheetLayout, TokensWithLowerCaseLettersOrPlusArePlainTextAndTheRestAreCaps)
{
    using kivo4::ui::detail::isPlainKeyToken;

    for (const auto* plain : {"", "+", "drag", "Wheel", "Double-click", "Click", "x"})
        EXPECT_TRUE (isPlainKeyToken (plain)) << plain;

    for (const auto* cap : {"P", "ARROWS", "ESC", "CMD", "[", "?", "5", "F5", "/", "ENTER"})
        EXPECT_FALSE (isPlainKeyToken (cap)) << cap;
}

/** Runs of key-cap body along one pixel row of a painted list, as [start, end) columns. */
std::vector<juce::Range<int>> capRunsAlong (const juce::Image& image, int y, int before)
{
    std::vector<juce::Range<int>> runs;

    for (int x = 0; x < before; ++x)
    {
        // A pixel counts as cap body only when it is fully opaque and within a distance of 2 of
        // the chip colour, which leaves out the anti-aliased edges.
        const auto isCap = kivo4::testing::rgbDistance (image.getPixelAt (x, y), glass::chip) <= 2 && image.getPixelAt (x, y).getAlpha() == 0xFF;

        // A cap pixel that does not follow the last run starts a new run; one that follows it
        // makes that run longer.
        if (isCap && (runs.empty() || runs.back().getEnd() != x))
            runs.push_back ({x, x + 1});
        else if (isCap)
            runs.back().setEnd (x + 1);
    }

    return runs;
}

TEST (ShortcutSheetLayout, KeyLabelsDrawCapsForKeysAndPlainTextForWordsWithinTheKeyColumn)
{
    struct Case
    {
        const char* keys;
        int expectedCaps;
    };

    // Only tokens that are not plain become caps. In "Click a value / ENTER", only "/" and "ENTER"
    // do, which gives 2.
    const Case cases[]{
        {"P", 1},
        {"SHIFT + drag", 1},
        {"CMD SHIFT Z", 3},
        {"Wheel on Drive, Mix", 0},
        {"Click a value / ENTER", 2},
        {"ARROWS", 1},
    };

    for (const auto& c : cases)
    {
        ShortcutSet set;
        set.add ({}, c.keys, "What it does", {});
        // This second row is the widest label. It sets the key column's width for every case and
        // gives four caps on the second row.
        set.add ({}, "CTRL ALT SHIFT DELETE", "The widest label", {});

        const SheetOver shown (720, 440, set);
        const auto& sheet = shown.sheet;

        const auto& list = sheet->getList();
        const auto image = kivo4::testing::render (list.getWidth(), list.getHeight(), [&] (juce::Graphics& g)
                                                   { const_cast<ShortcutSheet::ListComponent&> (list).paint (g); });

        // Row 6 of the first row lies inside every cap body, above its letters.
        const auto runs = capRunsAlong (image, 6, list.getWidth());
        EXPECT_EQ ((int) runs.size(), c.expectedCaps) << c.keys;

        for (const auto& run : runs)
        {
            // Every cap ends inside the key column, so the descriptions never overlap the caps.
            EXPECT_LT (run.getEnd(), list.keyColumnWidth) << c.keys;
        }

        // A label that starts with a key starts with its cap.
        if (! kivo4::ui::detail::isPlainKeyToken (kivo4::ui::detail::keyTokensOf (c.keys)[0]))
        {
            EXPECT_LE (runs.front().getStart(), 2) << c.keys;
        }

        const auto widest = kivo4::ui::detail::keyLabelWidth ("CTRL ALT SHIFT DELETE");
        // The column is as wide as the widest label, rounded up and held between 110 and 240.
        EXPECT_EQ (list.keyColumnWidth, juce::jlimit (110, 240, (int) std::ceil (widest))) << c.keys;
        // y = 25 + 6 is the same height within the second row, which is 25 pixels lower.
        EXPECT_EQ ((int) capRunsAlong (image, 25 + 6, list.getWidth()).size(), 4) << c.keys;
    }
}

TEST (ShortcutSheetLayout, KeyColumnStaysWithinItsLimits)
{
    struct Case
    {
        const char* what;
        juce::String keys;
        int expected;
    };

    // A single letter falls back to the lower limit of 110. Thirty repeats of WIDE run past the
    // upper limit of 240.
    const Case cases[]{
        {"narrow labels", "A", 110},
        {"a very wide label", juce::String::repeatedString ("WIDE ", 30).trim(), 240},
    };

    for (const auto& c : cases)
    {
        ShortcutSet set;
        set.add ({}, c.keys, "x", {});
        const SheetOver shown (720, 440, set);
        const auto& sheet = shown.sheet;
        EXPECT_EQ (sheet->getList().keyColumnWidth, c.expected) << c.what;
    }
}

TEST_F (ShortcutSheetOnScreen, EscapeClosesTheSheetAndOtherKeysGoOnToTheWindow)
{
    auto& shown = showSheet (setOfRows (3));
    auto closes = 0;
    shown.onClose = [&]
    { ++closes; };

    EXPECT_TRUE (shown.isVisible());
    // Showing the sheet moves the keyboard focus into it.
    EXPECT_TRUE (shown.hasKeyboardFocus (true));
    EXPECT_EQ (shown.getTitle(), "Keyboard shortcuts");
    EXPECT_EQ (shown.getDescription(), "The plugin's shortcut and gesture guide");
    EXPECT_EQ (shown.getTooltip(), juce::String (juce::CharPointer_UTF8 ("KEYBOARD SHORTCUTS \xe2\x80\x94 gesture and key guide; Esc or click outside closes")));

    // Only a plain Escape is used by the sheet. Escape with shift or command, like any other key,
    // goes on to the host, and the sheet stays open.
    for (const auto& key : {KeyPress ('a'), KeyPress ('?', {}, '?'),
                            KeyPress (KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0),
                            KeyPress (KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)})
    {
        host.heard.clearQuick();
        EXPECT_TRUE (press (key));
        EXPECT_EQ (host.heard, juce::Array<KeyPress> ({key})) << key.getTextDescription();
        EXPECT_TRUE (shown.isVisible()) << key.getTextDescription();
    }

    EXPECT_EQ (closes, 0);

    host.heard.clearQuick();
    // A plain Escape is used by the sheet, so the host hears nothing, and onClose runs exactly
    // once.
    EXPECT_TRUE (press (KeyPress (KeyPress::escapeKey)));
    EXPECT_FALSE (shown.isVisible());
    EXPECT_EQ (closes, 1);
    EXPECT_TRUE (host.heard.isEmpty());
}

TEST_F (ShortcutSheetOnScreen, AClickOutsideTheCardClosesItAndOneOnTheCardDoesNot)
{
    auto& shown = showSheet (setOfRows (3));
    auto closes = 0;
    shown.onClose = [&]
    { ++closes; };
    const auto card = shown.getCardBounds();

    for (const auto& onCard : {card.getPosition() + juce::Point<int> (4, 4),    // margin, top left
                               card.getBottomRight() - juce::Point<int> (3, 3), // margin, bottom right
                               shown.getViewport().getBounds().getCentre()})    // the list itself
    {
        click (onCard);
        EXPECT_TRUE (shown.isVisible()) << onCard.toString();
    }

    EXPECT_EQ (closes, 0);

    // Two pixels above and to the left of the card lies the dimmed backdrop, so this click closes
    // the sheet.
    click (card.getPosition() - juce::Point<int> (2, 2));
    EXPECT_FALSE (shown.isVisible());
    EXPECT_EQ (closes, 1);
}

TEST_F (ShortcutSheetOnScreen, ShowingAgainReusesTheSheetWithFreshRowsAndFocus)
{
    auto set = setOfRows (2);
    auto& first = showSheet (set);
    const auto heightBefore = first.getList().getHeight();

    // Escape only hides the sheet: the same object is there to be shown again.
    press (KeyPress (KeyPress::escapeKey));
    ASSERT_FALSE (first.isVisible());

    set.add ({}, "Fine gestures", "The precision readouts show sub-frame changes", {});
    set.add ({}, "Double-click a knob", "Reset", {});
    auto& second = showSheet (set);
    EXPECT_EQ (&second, &first);
    // The sheet is still the host's only child, so showing it again did not add a second one.
    EXPECT_EQ (host.getNumChildComponents(), 1);
    EXPECT_TRUE (second.isVisible());
    EXPECT_EQ (second.getList().rows.size(), 4u);
    // The two new rows join the existing section, so they add 2 × 25 with no new heading.
    EXPECT_EQ (second.getList().getHeight(), heightBefore + 50);

    // Shown again while it already shows: still one sheet, and it takes the focus back.
    host.grabKeyboardFocus();
    // The focus is first moved away, so the next check shows that show takes it back.
    ASSERT_FALSE (second.hasKeyboardFocus (true));
    showSheet (set);
    EXPECT_EQ (host.getNumChildComponents(), 1);
    EXPECT_TRUE (second.hasKeyboardFocus (true));
    EXPECT_EQ (sheet.get(), &first);
}

TEST_F (ShortcutSheetOnScreen, FollowsTheWindowSize)
{
    auto& shown = showSheet (setOfRows (3));
    // The sheet follows its parent's size. At 500 wide the card is 440 wide, as in the medium
    // layout case, and y = (300 - 175) / 2 = 62.
    host.setSize (500, 300);

    EXPECT_EQ (shown.getBounds(), juce::Rectangle<int> (0, 0, 500, 300));
    EXPECT_EQ (shown.getCardBounds(), juce::Rectangle<int> (30, (300 - 175) / 2, 440, 175));
}

TEST_F (ShortcutSheetOnScreen, TheOwnerMayDestroyTheSheetWhenItCloses)
{
    // onClose may destroy the sheet through the owner's pointer, so the sheet must not touch
    // itself after calling it. Both ways of closing are checked.
    showSheet (setOfRows (3)).onClose = [this]
    { sheet.reset(); };

    EXPECT_TRUE (press (KeyPress (KeyPress::escapeKey)));
    EXPECT_EQ (sheet, nullptr);

    showSheet (setOfRows (3)).onClose = [this]
    { sheet.reset(); };
    // (2, 2) lies outside the card, which starts at (50, 132), so this is a click on the backdrop.
    click ({2, 2});
    EXPECT_EQ (sheet, nullptr);
    // Destroying the sheet also removed it from the host.
    EXPECT_EQ (host.getNumChildComponents(), 0);
}

TEST_F (ShortcutSheetOnScreen, PaintsADimmedBackdropAndTheCard)
{
    auto& shown = showSheet (setOfRows (3));
    const auto image = kivo4::testing::HeadlessWindow::snapshot (shown);
    const auto card = shown.getCardBounds().toFloat();

    // A pixel near the corner lies on the backdrop, well outside the card.
    const auto backdrop = kivo4::testing::pixelAt (image, {5.5f, 5.5f});
    EXPECT_EQ (backdrop.getAlpha(), 0x8C);
    EXPECT_LE (kivo4::testing::rgbDistance (backdrop, juce::Colours::black), 1);

    // Between the hint and the bottom edge the card shows its body, near the bottom colour.
    const auto body = kivo4::testing::pixelAt (image, {card.getCentreX(), card.getBottom() - 5.5f});
    EXPECT_LE (kivo4::testing::rgbDistance (body, glass::glassBg), 4);

    // The title's letters are drawn in the dim text colour.
    auto titleInk = 0;

    // Scans a band from 14 to 40 below the card's top, starting at the same 22 inset as the list,
    // and counts pixels near the dim text colour.
    for (int y = (int) card.getY() + 14; y < (int) card.getY() + 40; ++y)
        for (int x = (int) card.getX() + 22; x < (int) card.getX() + 172; ++x)
            if (kivo4::testing::rgbDistance (image.getPixelAt (x, y), glass::textDim) <= 12)
                ++titleInk;

    EXPECT_GT (titleInk, 20);
}
} // namespace
