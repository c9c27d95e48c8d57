/*
 * Builds two gallery pages from the window's film-strip artwork and widgets. The contact sheet
 * decodes every strip frame from the embedded resources and draws each one on a patch of plate
 * colour. The widget page creates real knobs, the coal ring and buttons, puts them into a headless
 * window to reach hovered, focused and disabled states, and paints them into board cells. The
 * painters run later, in board.render, and capture the window and buttons by reference, so
 * rendering must happen before renderWidgets returns.
 */
#include "Gallery.h"

#include "FyrelAssets.h"
#include "editor/CoalRing.h"
#include "editor/ConsoleButton.h"
#include "editor/FilmStrips.h"
#include "editor/FyrelButton.h"
#include "editor/FyrelKnob.h"
#include "editor/MenuDots.h"
#include "editor/Theme.h"
#include "tests/glass/support/HeadlessWindow.h"

// The window's film-strip widgets on the plate's colour: every widget at several values and
// states, and a contact sheet of every frame the knobs, the coal ring and the buttons are made of.

namespace
{
// Returns a null image when no resource has that name.
juce::Image decoded (const juce::String& resource)
{
    int size = 0;
    const auto* bytes = FyrelAssets::getNamedResource (resource.toRawUTF8(), size);
    return bytes != nullptr ? juce::ImageFileFormat::loadFrom (bytes, (size_t) size) : juce::Image();
}

juce::String frameResource (const char* stem, int frame)
{
    // For example, ("knob_hero", 7) gives "knob_hero_007_png"; the frame number is padded to three
    // digits.
    return juce::String (stem) + "_" + juce::String (frame).paddedLeft ('0', 3) + "_png";
}

void fillPlate (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (fyrel::hw::theme::plate);
    g.fillRect (area);
}

/** The dial scale the plate prints around a knob, so that the widgets are seen at their scale. */
void drawTicks (juce::Graphics& g, juce::Point<float> centre, float radius, int steps)
{
    for (int k = 0; k <= steps; ++k)
    {
        // The first, last and middle ticks are major; with 20 steps these are k = 0, 10 and 20.
        const auto major = k == 0 || k == steps || 2 * k == steps;
        // The ticks sweep from −135° to +135°. With sin for x and −cos for y, 0° points straight
        // up the screen.
        const auto angle = juce::degreesToRadians ((float) k * 270.0f / (float) steps - 135.0f);
        const juce::Point<float> direction (std::sin (angle), -std::cos (angle));
        g.setColour (fyrel::hw::theme::silkDim.withAlpha ((juce::uint8) (major ? 0xD9 : 0x8C)));
        // Ticks start at 1.42 × radius; major ticks reach out to 1.56 × radius and minor ones to
        // 1.49 × radius.
        g.drawLine ({centre + direction * (1.42f * radius), centre + direction * ((major ? 1.56f : 1.49f) * radius)}, 1.1f);
    }
}

/** One frame of a strip, placed as a widget of the cell's size would place it. */
gallery::Board::Painter stripCell (juce::String resource, int side)
{
    // The resource is decoded each time the cell is painted, not when the cell is added.
    return [resource, side] (juce::Graphics& g)
    {
        fillPlate (g, {side, side});
        fyrel::hw::assets::drawStripFrame (g, decoded (resource), fyrel::hw::assets::stripPlaceIn (side, side));
    };
}

juce::Image renderContactSheet (float scale)
{
    gallery::Board board ("Film strips: every frame", 1200);

    const struct
    {
        const char* heading;
        const char* stem;
        int frames;
        int side;
    } strips[]{
        {"Large knob, 91 positions", "knob_hero", 91, 84},
        {"Small knob, 61 positions", "knob_small", 61, 84},
        {"Coal ring, 21 glow levels", "coal", 21, 120},
    };

    for (const auto& strip : strips)
    {
        board.section (strip.heading, {strip.side, strip.side});

        for (int frame = 0; frame < strip.frames; ++frame)
            board.add (juce::String (frame), stripCell (frameResource (strip.stem, frame), strip.side));
    }

    board.section ("Button faces and collars", {120, 120});

    // Button faces are still images rather than strips, so each one is scaled into a 100 px square
    // inset 10 px in its cell.
    for (const auto* face : {"button_up", "button_down", "button_lit"})
    {
        board.add (face, [face] (juce::Graphics& g)
                   {
                       fillPlate (g, {120, 120});
                       const auto image = decoded (juce::String (face) + "_png");
                       g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                       g.drawImage (image, juce::Rectangle<float> (10.0f, 10.0f, 100.0f, 100.0f)); });
    }

    board.add ("collar_hero", stripCell ("collar_hero_png", 120));
    board.add ("collar_small", stripCell ("collar_small_png", 120));

    return board.render (scale);
}

juce::Image renderWidgets (float scale)
{
    // The window outlives every painter that captures it, because board.render runs before this
    // function returns.
    kivo4::testing::HeadlessWindow window{{0, 0, 800, 600}};
    gallery::Board board ("Film-strip widgets", 1200);

    // The Drive knob lies in its coal ring; the glow follows the saturation, the frame the value.
    board.section ("Drive knob in its coal ring, at drive and glow", {220, 220});

    const struct
    {
        double drive;
        int glow;
    } driveCases[]{{0.0, 0}, {20.0, 3}, {45.0, 8}, {70.0, 14}, {100.0, 20}};

    for (const auto& c : driveCases)
    {
        board.add ("drive " + juce::String (c.drive, 0) + " %, glow " + juce::String (c.glow) + " of 20", [c] (juce::Graphics& g)
                   {
                       fillPlate (g, {220, 220});
                       drawTicks (g, {110.0f, 110.0f}, 73.0f, 20);
                       // The ring and knob are created fresh for each paint and given full-cell
                       // bounds. The ring is painted first so the knob lies on top of it.
                       fyrel::ui::CoalRing ring;
                       fyrel::ui::FyrelKnob knob (true);
                       ring.frame = c.glow;
                       knob.setRange (0.0, 100.0);
                       knob.setValue (c.drive, juce::dontSendNotification);
                       ring.setBounds (0, 0, 220, 220);
                       knob.setBounds (0, 0, 220, 220);
                       ring.paintEntireComponent (g, true);
                       knob.paintEntireComponent (g, true); });
    }

    const auto knobInState = [&window] (bool hero, int side, double value, const juce::String& state)
    {
        return [&window, hero, side, value, state] (juce::Graphics& g)
        {
            fillPlate (g, {side, side});
            // Integer halving keeps the centre on whole pixels. side / 3 gives about 73 for 220
            // px, matching the tick radius used in the drive cells.
            const juce::Point<float> centre ((float) (side / 2), (float) (side / 2));
            const auto radius = (float) side / 3.0f;
            drawTicks (g, centre, radius, hero ? 20 : 12);

            if (! hero)
            {
                const auto collar = decoded ("collar_small_png");
                fyrel::hw::assets::drawStripFrame (g, collar, {centre, radius});
            }

            fyrel::ui::FyrelKnob knob (hero);
            knob.setRange (0.0, 100.0);
            knob.setValue (value, juce::dontSendNotification);
            knob.setWantsKeyboardFocus (true);
            // The knob must have the window as its parent so that the window's enabled, hover and
            // focus state reaches it.
            window.addAndMakeVisible (knob);
            knob.setBounds (0, 0, side, side);
            // Disabling the window disables the knob inside it, which gives the disabled look.
            window.setEnabled (state != "disabled");

            if (state == "hovered")
                window.hover (knob);

            if (state == "focused")
                window.focus (knob);

            knob.paintEntireComponent (g, true);
            // Hover and enabled state are reset after painting so the next cell starts from
            // resting.
            window.hoverNothing();
            window.setEnabled (true);
        };
    };

    board.section ("Drive knob states", {220, 220});

    for (const auto* state : {"resting", "hovered", "focused", "disabled"})
        board.add (state, knobInState (true, 220, 35.0, state));

    board.section ("Small knob on its collar, at its values", {120, 120});

    for (const auto value : {0.0, 25.0, 50.0, 75.0, 100.0})
        board.add (juce::String (value, 0) + " %", knobInState (false, 120, value, "resting"));

    board.section ("Small knob states", {120, 120});

    for (const auto* state : {"resting", "hovered", "focused", "disabled"})
        board.add (state, knobInState (false, 120, 50.0, state));

    // The buttons paint themselves for the state the framework asks for.
    const auto buttonInState = [&window] (auto& button, int width, int height, bool highlighted, bool down,
                                          bool focused, bool enabled)
    {
        return [&window, &button, width, height, highlighted, down, focused, enabled] (juce::Graphics& g)
        {
            fillPlate (g, {width + 20, height + 20});
            button.setBounds (0, 0, width, height);
            window.addAndMakeVisible (button);
            window.setEnabled (enabled);
            // Focus left over from an earlier cell is cleared first, because the same button
            // objects are painted in several cells.
            juce::Component::unfocusAllComponents();

            if (focused)
                window.focus (button);

            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (10, 10);
            // paintButton is called directly with the requested highlight and press flags, so no
            // real mouse state is needed.
            button.paintButton (g, highlighted, down);
            window.setEnabled (true);
        };
    };

    struct ButtonState
    {
        const char* name;
        bool on, highlighted, down, focused, enabled;
    };

    const ButtonState buttonStates[]{
        {"on", true, false, false, false, true},
        {"off", false, false, false, false, true},
        {"on, hovered", true, true, false, false, true},
        {"pressed", true, true, true, false, true},
        {"on, focused", true, false, false, true, true},
        {"on, disabled", true, false, false, false, false},
    };

    // These two buttons are shared by all twelve of their cells, so each painter sets the toggle
    // state again before painting.
    fyrel::ui::FyrelButton autoButton;
    fyrel::ui::FyrelButton powerButton;
    autoButton.litStyle = true;
    autoButton.setWantsKeyboardFocus (true);
    powerButton.setWantsKeyboardFocus (true);

    for (auto* button : {&autoButton, &powerButton})
    {
        // Both sizes share one section with 76 px cells: the 56 px button plus its 10 px margin on
        // each side.
        const auto large = button == &autoButton ? "AUTO at 34 and 56 pixels" : "POWER at 34 and 56 pixels";
        board.section (large, {76, 76});

        for (const auto side : {34, 56})
        {
            for (const auto& s : buttonStates)
            {
                board.add (s.name, [=, &buttonInState] (juce::Graphics& g)
                           {
                               button->setToggleState (s.on, juce::dontSendNotification);
                               buttonInState (*button, side, side, s.highlighted, s.down, s.focused, s.enabled) (g); });
            }
        }
    }

    fyrel::ui::MenuDots dots ("options");
    dots.setWantsKeyboardFocus (true);
    board.section ("Options dots", {60, 60});

    // Only states with on set are shown, because the toggle state of these buttons is never
    // changed.
    for (const auto& s : buttonStates)
        if (s.on)
            board.add (s.name, buttonInState (dots, 28, 28, s.highlighted, s.down, s.focused, s.enabled));

    fyrel::ui::ConsoleButton previous ("<");
    fyrel::ui::ConsoleButton name ("Default");
    fyrel::ui::ConsoleButton longName ("Warm tape bus with a name far too long for the bar");
    // Only this key takes keyboard focus, so that it alone can show a focused state.
    name.setWantsKeyboardFocus (true);

    board.section ("Preset bar keys", {260, 52});
    board.add ("\"<\"", buttonInState (previous, 30, 30, false, false, false, true));

    for (const auto& s : buttonStates)
        if (s.on)
            board.add ("\"Default\", " + juce::String (s.name), buttonInState (name, 239, 30, s.highlighted, s.down, s.focused, s.enabled));

    // This key is drawn at the same 239 px width as "Default", so its name does not fit.
    board.add ("a long name, shortened", buttonInState (longName, 239, 30, false, false, false, true));

    return board.render (scale);
}

const gallery::PageRegistration contactSheetPage{"film-strip-frames", {1.0f}, renderContactSheet};
const gallery::PageRegistration widgetsPage{"film-strip-widgets", {1.0f, 2.0f}, renderWidgets};
} // namespace
