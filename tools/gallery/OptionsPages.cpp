/*
 * Builds two gallery pages: the tooltip card drawn by the glass tooltip look, and the keyboard
 * shortcut sheet shown over a painted window. The tooltip page asks the look for a card's bounds
 * and then draws the card at that size. In the placement cells the card is drawn where the look
 * puts it for a pointer inside a 440 x 260 window, with the pointer marked by a cross. The sheet
 * page builds a fixed set of rows and shows them through SheetScene, which attaches the sheet to a
 * plain component and paints a backdrop under it. The painters capture the look and the scenes by
 * reference, so both must live until the board renders.
 */
#include "Gallery.h"

#include "toolkit/glass/BrandFont.h"
#include "toolkit/glass/Palette.h"
#include "toolkit/ui/GlassTooltipLookAndFeel.h"
#include "toolkit/ui/ShortcutSheet.h"

// The tooltip card, where it lands beside the pointer, and the keyboard-shortcut sheet over a
// window.

namespace
{
// The separator the tip strings place between a heading and the rest, as in "POWER" + dash + text.
const juce::String dash (juce::CharPointer_UTF8 (" \xe2\x80\x94 "));
// Backdrop colour shared by the placement cells and the sheet scenes.
const juce::Colour plate (0xFF101114);

// Marks the pointer with a 12 px cross centred on it, so each placement cell shows where the card
// sits relative to the pointer.
void drawPointer (juce::Graphics& g, juce::Point<int> at)
{
    g.setColour (juce::Colour (0xFFFF1E2D));
    g.drawLine ((float) at.x - 6.0f, (float) at.y, (float) at.x + 6.0f, (float) at.y, 1.5f);
    g.drawLine ((float) at.x, (float) at.y - 6.0f, (float) at.x, (float) at.y + 6.0f, 1.5f);
}

juce::Image renderTooltipPage (float scale)
{
    kivo4::ui::GlassTooltipLookAndFeel look;
    // A 2000 px square puts no edge near the card, so the bounds the look returns give the card's
    // natural size.
    const juce::Rectangle<int> roomy (0, 0, 2000, 2000);

    const auto drawCard = [&look, roomy] (juce::String tip)
    {
        return [&look, roomy, tip] (juce::Graphics& g)
        {
            // Only the width and height are used; the card is drawn at the cell's own origin.
            const auto bounds = look.getTooltipBounds (tip, {0, 0}, roomy);
            look.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
        };
    };

    gallery::Board board ("Tooltip card");

    board.section ("Tips", {360, 80});
    board.add ("heading: the Drive knob", drawCard (juce::String (juce::CharPointer_UTF8 ("DRIVE \xe2\x80\x94 the one sound, deeper; 0\xe2\x80\x93 100 %. Drag; SHIFT = fine; wheel = 5 % steps; double-click = 20 %"))));
    board.add ("short heading", drawCard ("POWER" + dash + "honest bypass, delayed by the latency"));
    board.add ("no heading", drawCard ("Open the starting points menu"));
    board.add ("dash too late: all regular", drawCard ("This title is far too long to be read as a heading" + dash + "so it stays regular"));
    board.add ("long tip wraps at 316", drawCard ("A long tip with no heading wraps by word at 316 pixels, so the card never grows wider than 340 pixels however much it has to say about the control under the pointer."));
    board.add ("one word", drawCard ("Mix"));

    // Where the card lands in a small window for a pointer in each quarter, and near the edges.
    const juce::Rectangle<int> windowArea (0, 0, 440, 260);
    // Each placement painter fills the window, asks for the card's bounds for this pointer within
    // it, draws the card there, and then draws the cross on top.
    const auto placement = [&look, windowArea] (juce::Point<int> pointer)
    {
        return [&look, windowArea, pointer] (juce::Graphics& g)
        {
            g.setColour (plate);
            g.fillRect (windowArea);
            g.setColour (kivo4::glass::line);
            g.drawRect (windowArea);

            const juce::String tip ("OUTPUT" + dash + "trim after everything else; wheel = 0.5 dB");
            const auto bounds = look.getTooltipBounds (tip, pointer, windowArea);
            {
                // The saved state undoes the origin shift once the card is drawn, so the cross is
                // drawn in window coordinates.
                const juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (bounds.getPosition());
                look.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
            }
            // The cross is drawn last so it stays visible over the card.
            drawPointer (g, pointer);
        };
    };

    board.section ("Placement beside the pointer (red cross) in a 440 x 260 window", {440, 260});
    // Pointers at x 90 or 350 and y 60 or 200 fall in the window's four quarters. The x values 215
    // and 225 sit on either side of its 220 centre.
    board.add ("upper left: right of and below", placement ({90, 60}));
    board.add ("upper right: left of and below", placement ({350, 60}));
    board.add ("lower left: right of and above", placement ({90, 200}));
    board.add ("lower right: left of and above", placement ({350, 200}));
    board.add ("near the right edge: pushed back in", placement ({215, 120}));
    board.add ("past the centre, near the left edge: pushed back in", placement ({225, 120}));

    return board.render (scale);
}

// The rows fall into two groups, each added after currentSection is set. add is called either with
// a KeyPress or with an empty first argument and the key written out as text.
kivo4::ui::ShortcutSet representativeRows()
{
    kivo4::ui::ShortcutSet set;
    set.currentSection = "CONTROLS";
    set.add ({}, "Drag", "Adjust", {});
    set.add ({}, "SHIFT + drag", "Fine adjust, 10x finer", {});
    set.add ({}, "Wheel", "Step on the parameter grid", {});
    set.add ({}, "SHIFT + wheel", "Fine steps", {});
    set.add ({}, "Double-click", "Reset to default; value box: type an exact value", {});
    set.add ({}, "CMD + click", "Reset to default", {});
    set.add ({}, "ARROWS", "Nudge one grid step; SHIFT = fine", {});
    set.currentSection = "FYREL";
    set.add (juce::KeyPress ('a'), "Toggle AUTO loudness match", {});
    set.add (juce::KeyPress ('b'), "Toggle POWER (honest bypass)", {});
    set.add (juce::KeyPress ('p'), "Open the starting points menu", {});
    set.add (juce::KeyPress ('o'), "Open the options menu", {});
    set.add (juce::KeyPress ('['), "Previous starting point", {});
    set.add (juce::KeyPress (']'), "Next starting point", {});
    set.add ({}, "?", "Open this shortcut sheet", {});
    set.add ({}, "ESC", "Close this sheet", {});
    set.add ({}, "Wheel on Drive, Mix", "Step 5 %; SHIFT = 1 %", {});
    set.add ({}, "Wheel on Tone, Output", "Step 0.5 dB; SHIFT = 0.1 dB", {});
    set.add ({}, "Double-click a knob", "Reset: Drive 20 %, Mix 100 %, Tone and Output 0 dB", {});
    set.add ({}, "Click a value / ENTER", "Type an exact value; ESC cancels", {});
    set.add ({}, "Fine gestures", "The precision readouts show sub-frame changes", {});
    return set;
}

/** A window of the given size with the sheet shown over it, kept alive for the page. */
struct SheetScene
{
    // sheet is passed to show by reference, and the scene keeps it for as long as the scene lives.
    SheetScene (juce::Point<int> size, const kivo4::ui::ShortcutSet& set)
    {
        window.setSize (size.x, size.y);
        kivo4::ui::ShortcutSheet::show (window, sheet, set);
    }

    /** A stand-in for the window under the sheet, so the dimming shows: a plate with a title
        and a row of knobs. */
    void paint (juce::Graphics& g)
    {
        // The backdrop is painted under the component, so the sheet's dimming has something to
        // fall on.
        const auto area = window.getLocalBounds().toFloat();
        g.setColour (plate);
        g.fillRect (area);
        g.setColour (juce::Colour (0xFFE8E4DA));
        g.setFont (kivo4::brandFont (22.0f, true));
        g.drawText ("FYREL", area.reduced (20.0f).removeFromTop (30.0f), juce::Justification::centredLeft);

        for (int i = 0; i < 4; ++i)
        {
            // Four knobs at 20, 40, 60 and 80 % of the width and 55 % of the height. On a 720 x
            // 440 window the first centre is (144, 242).
            const auto centre = juce::Point<float> (area.getWidth() * (0.2f + 0.2f * (float) i), area.getHeight() * 0.55f);
            g.setColour (juce::Colour (0xFF2A2C31));
            g.fillEllipse (juce::Rectangle<float> (70.0f, 70.0f).withCentre (centre));
            g.setColour (juce::Colour (0xFFFF1E2D));
            // A 30 px line points straight up from each knob's centre.
            g.drawLine ({centre, centre.translated (0.0f, -30.0f)}, 3.0f);
        }

        // The component is painted after the backdrop, so whatever show attached to it covers the
        // knobs drawn above.
        window.paintEntireComponent (g, true);
    }

    // A plain component: paint draws the backdrop itself and then this component with whatever
    // show attached.
    juce::Component window;
    std::unique_ptr<kivo4::ui::ShortcutSheet> sheet;
};

juce::Image renderSheetPage (float scale)
{
    // One row set serves three scenes; the fourth is given an empty set.
    const auto rows = representativeRows();
    // All four scenes are built before the board, because the painters capture them by reference
    // and the board renders before they are destroyed.
    SheetScene full ({720, 440}, rows);
    SheetScene tall ({720, 900}, rows);
    SheetScene narrow ({300, 440}, rows);
    SheetScene empty ({720, 440}, {});

    gallery::Board board ("Keyboard shortcut sheet", 1000);
    board.section ("Over the 720 x 440 window: the list scrolls", {720, 440});
    board.add ("editor rows", [&] (juce::Graphics& g)
               { full.paint (g); });
    board.section ("Tall window: the whole list", {720, 900});
    board.add ("editor rows", [&] (juce::Graphics& g)
               { tall.paint (g); });
    board.section ("Narrow window and an empty set", {300, 440});
    board.add ("300 wide: the card stays 280", [&] (juce::Graphics& g)
               { narrow.paint (g); });
    board.section ("Empty set", {720, 440});
    board.add ("no rows: the smallest card", [&] (juce::Graphics& g)
               { empty.paint (g); });
    return board.render (scale);
}

// Both pages are registered, each rendered at scale 1 and at scale 2.
const gallery::PageRegistration tooltipPage{"tooltip-card", {1.0f, 2.0f}, renderTooltipPage};
const gallery::PageRegistration sheetPage{"shortcut-sheet", {1.0f, 2.0f}, renderSheetPage};
} // namespace
