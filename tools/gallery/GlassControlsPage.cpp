/*
 * Builds the glass-controls page. The glass chip and the wet pill are drawn straight through their
 * painters, and a text button and a combo box are painted as real components in several states.
 * Two looks are kept: one at its default accent and one with a second accent, which the components
 * use. The button and the box sit in a headless window so that focus can be given and taken. Each
 * cell's painter sets the shared component's state just before painting it, so no cell depends on
 * what an earlier cell left.
 */
#include "Gallery.h"

#include "tests/glass/support/HeadlessWindow.h"
#include "toolkit/glass/GlassLookAndFeel.h"
#include "toolkit/glass/GlassPainters.h"
#include "toolkit/glass/Palette.h"

// The glass chip and the lit pill on their own, and the buttons and combo box that the look
// dresses with them.

namespace
{
juce::Image renderControlsPage (float scale)
{
    kivo4::glass::GlassLookAndFeel look;
    kivo4::glass::GlassLookAndFeel productLook;
    // The wet pill cells read both looks, so the default pills and the red pills can be compared
    // side by side.
    productLook.setAccent (juce::Colour (0xFFFF1E2D), 0.2f);
    // The button and the box are added to this window so that window.focus can give them keyboard
    // focus.
    kivo4::testing::HeadlessWindow window{{0, 0, 400, 200}};

    gallery::Board board ("Glass controls");
    // Every chip and pill is drawn in this 128 x 28 rectangle, inset 6 px inside its 140 x 40
    // cell. With a corner of 14, half of 28, the ends come out fully round.
    const juce::Rectangle<float> body (6.0f, 6.0f, 128.0f, 28.0f);

    board.section ("Glass chip", {140, 40});
    // The two flags follow the captions: the first is highlighted, the second pressed.
    board.add ("plain", [body] (juce::Graphics& g)
               { kivo4::glass::drawGlassChip (g, body, 14.0f, false, false); });
    board.add ("highlighted", [body] (juce::Graphics& g)
               { kivo4::glass::drawGlassChip (g, body, 14.0f, true, false); });
    board.add ("pressed", [body] (juce::Graphics& g)
               { kivo4::glass::drawGlassChip (g, body, 14.0f, false, true); });
    // A 6 px corner, against the 14 used elsewhere, shows the chip with squarer ends.
    board.add ("corner 6", [body] (juce::Graphics& g)
               { kivo4::glass::drawGlassChip (g, body, 6.0f, false, false); });

    board.section ("Wet pill", {140, 40});
    // The looks are captured by reference and are read when the board renders, which happens
    // before this function returns.
    board.add ("orange", [&] (juce::Graphics& g)
               { kivo4::glass::drawWetPill (g, body, look.getAccent(), look.getAccent2(), 14.0f, false); });
    board.add ("orange, pressed", [&] (juce::Graphics& g)
               { kivo4::glass::drawWetPill (g, body, look.getAccent(), look.getAccent2(), 14.0f, true); });
    board.add ("red", [&] (juce::Graphics& g)
               { kivo4::glass::drawWetPill (g, body, productLook.getAccent(), productLook.getAccent2(), 14.0f, false); });
    board.add ("red, pressed", [&] (juce::Graphics& g)
               { kivo4::glass::drawWetPill (g, body, productLook.getAccent(), productLook.getAccent2(), 14.0f, true); });

    // One button serves every cell. Its painters reset each property they change, so a cell never
    // inherits the previous cell's toggle, state or focus.
    juce::TextButton button ("AUTO");
    button.setLookAndFeel (&productLook);
    button.setBounds (0, 0, 100, 30);
    window.addAndMakeVisible (button);

    // This returns a painter rather than painting. The flags are captured by value and the button
    // and window by reference, so nothing changes until the board calls the painter.
    const auto showButton = [&] (bool on, juce::Button::ButtonState state, bool enabled, bool focused)
    {
        return [&, on, state, enabled, focused] (juce::Graphics& g)
        {
            // Focus is cleared first so that only the focused cells are painted with focus.
            // Without this, focus given in one cell would carry into every later one.
            juce::Component::unfocusAllComponents();
            button.setEnabled (enabled);
            button.setToggleState (on, juce::dontSendNotification);

            if (focused)
                window.focus (button);

            // The state is forced directly, so the highlighted and pressed looks appear without
            // any mouse.
            button.setState (state);
            // true tells JUCE to ignore the component's alpha, so it paints fully opaque.
            button.paintEntireComponent (g, true);
        };
    };

    for (const auto on : {false, true})
    {
        board.section (on ? "Text button, on" : "Text button, off", {100, 30});
        board.add ("normal", showButton (on, juce::Button::buttonNormal, true, false));
        board.add ("highlighted", showButton (on, juce::Button::buttonOver, true, false));
        board.add ("pressed", showButton (on, juce::Button::buttonDown, true, false));
        board.add ("focused", showButton (on, juce::Button::buttonNormal, true, true));
        board.add ("disabled", showButton (on, juce::Button::buttonNormal, false, false));
    }

    juce::ComboBox box;
    box.setLookAndFeel (&productLook);
    // Item ids start at 1, so "Warm tape" is id 1, the item selected below.
    box.addItemList ({"Warm tape", "Console", "Tube"}, 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setBounds (0, 0, 160, 28);
    window.addAndMakeVisible (box);

    const auto showBox = [&] (bool enabled, bool focused)
    {
        return [&, enabled, focused] (juce::Graphics& g)
        {
            // As for the button, focus is cleared so that only the focused cell keeps it.
            juce::Component::unfocusAllComponents();
            box.setEnabled (enabled);

            if (focused)
                window.focus (box);

            box.paintEntireComponent (g, true);
        };
    };

    board.section ("Combo box", {160, 28});
    board.add ("normal", showBox (true, false));
    board.add ("focused", showBox (true, true));
    board.add ("disabled", showBox (false, false));

    // The image is rendered first, because every painter reads the components and looks by
    // reference. The looks are detached afterwards.
    auto image = board.render (scale);
    button.setLookAndFeel (nullptr);
    box.setLookAndFeel (nullptr);
    return image;
}

// Registers the page under "glass-controls", rendered at scale 1 and at scale 2.
const gallery::PageRegistration controlsPage{"glass-controls", {1.0f, 2.0f}, renderControlsPage};
} // namespace
