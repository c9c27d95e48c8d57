/*
 * Builds two gallery pages, rotary and linear, each painting real JUCE sliders in the glass look.
 * SliderStand bundles a look, a headless window and one slider. Its show method returns a painter
 * that sets the slider's bounds, value, enabled flag, focus and hover just before painting, so one
 * slider can fill many cells. The painters hold a pointer to their stand, so each stand must
 * outlive the board's render.
 */
#include "Gallery.h"

#include "tests/glass/support/HeadlessWindow.h"
#include "toolkit/glass/GlassLookAndFeel.h"

// Rotary and linear sliders in the glass look, painted as components so that focus, hover and
// disabled states come from the real component, at several values and sizes.

namespace
{
/** A slider in the glass look, inside an imaginary window that gives it focus and hover. */
struct SliderStand
{
    // textBox defaults to no text box; the rotary page passes TextBoxBelow for its value-box
    // stand.
    SliderStand (juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition textBox = juce::Slider::NoTextBox) :
        slider (style, textBox)
    {
        slider.setLookAndFeel (&look);
        // A 0 to 1 range matches the values table. The value-box stand later overrides it with -12
        // to 12.
        slider.setRange (0.0, 1.0);
        window.addAndMakeVisible (slider);
    }

    ~SliderStand()
    {
        // Hover is cleared and the look detached in the destructor body, before the members are
        // destroyed in the order slider, window, look.
        window.hoverNothing();
        slider.setLookAndFeel (nullptr);
    }

    // The states are exclusive, so a slider is never shown both focused and hovered.
    enum class State
    {
        enabled,
        disabled,
        focused,
        hovered
    };

    /** A painter that shows the slider at a size, value and state. */
    gallery::Board::Painter show (juce::Point<int> size, double value, State state = State::enabled)
    {
        // The painter captures this and reads the stand only when it runs, so the stand must still
        // exist at render time.
        return [this, size, value, state] (juce::Graphics& g)
        {
            // Every property is set on each call, so nothing from the previous cell leaks into
            // this one.
            slider.setBounds (0, 0, size.x, size.y);
            slider.setValue (value, juce::dontSendNotification);
            slider.setEnabled (state != State::disabled);
            // Focus and hover are cleared on every call, then set again only for the one state
            // that wants them.
            juce::Component::unfocusAllComponents();
            window.hoverNothing();

            if (state == State::focused)
                window.focus (slider);
            else if (state == State::hovered)
                window.hover (slider);

            slider.paintEntireComponent (g, true);
        };
    }

    kivo4::glass::GlassLookAndFeel look;
    kivo4::testing::HeadlessWindow window{{0, 0, 400, 400}};
    juce::Slider slider;
};

using State = SliderStand::State;

// Captions paired with states, used for the state rows of both pages.
const std::pair<const char*, State> states[]{
    {"enabled", State::enabled},
    {"disabled", State::disabled},
    {"focused", State::focused},
    {"hovered", State::hovered},
};

// 0.004 and 0.005 bracket the threshold named in the rotary section's caption: no arc at 0.004 and
// below.
const double values[]{0.0, 0.004, 0.005, 0.25, 0.5, 0.75, 1.0};

juce::String valueCaption (double value)
{
    // Values strictly between 0 and 0.01 get three decimals, so 0.004 and 0.005 stay distinct. All
    // others get two: 0.25 reads "0.25" and 1.0 reads "1.00".
    return juce::String (value, value > 0.0 && value < 0.01 ? 3 : 2);
}

juce::Image renderRotaryPage (float scale)
{
    SliderStand stand (juce::Slider::RotaryHorizontalVerticalDrag);
    SliderStand withBox (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    gallery::Board board ("Rotary slider");

    board.section ("Values, 96 px (no arc at 0.004 and below)", {96, 96});

    for (const auto value : values)
        board.add (valueCaption (value), stand.show ({96, 96}, value));

    board.section ("Sizes at 0.6 (no ticks below 84 px)", {160, 160});

    for (const auto side : {40, 60, 82, 84, 120, 160})
        board.add (juce::String (side) + " px", [&stand, side] (juce::Graphics& g)
                   {
                       // Centres the slider in its 160 px cell: for a 40 px side the offset is
                       // (160 - 40) / 2 = 60.
                       const auto offset = (160 - side) / 2;
                       g.setOrigin (offset, offset);
                       // show returns a painter, which is called at once with the shifted origin.
                       stand.show ({ side, side }, 0.6)(g); });

    board.section ("States, 120 px at 0.6", {120, 120});

    for (const auto& [name, state] : states)
        board.add (name, stand.show ({120, 120}, 0.6, state));

    board.section ("With its value box", {120, 150});
    // A range of -12 to 12 in 0.1 steps puts both -3.5 and 6.0 on the grid.
    withBox.slider.setRange (-12.0, 12.0, 0.1);
    withBox.slider.setTextValueSuffix (" dB");
    board.add ("value box", withBox.show ({120, 150}, -3.5));
    board.add ("value box, disabled", withBox.show ({120, 150}, 6.0, State::disabled));

    return board.render (scale);
}

juce::Image renderLinearPage (float scale)
{
    SliderStand horizontal (juce::Slider::LinearHorizontal);
    SliderStand vertical (juce::Slider::LinearVertical);
    gallery::Board board ("Linear slider");

    board.section ("Horizontal values, 200 x 30", {200, 30});

    for (const auto value : {0.0, 0.004, 0.5, 1.0})
        board.add (valueCaption (value), horizontal.show ({200, 30}, value));

    board.section ("Horizontal states at 0.6", {200, 30});

    for (const auto& [name, state] : states)
        board.add (name, horizontal.show ({200, 30}, 0.6, state));

    board.section ("Thin horizontal, 200 x 14", {200, 14});
    board.add ("0.3", horizontal.show ({200, 14}, 0.3));
    board.add ("0.9", horizontal.show ({200, 14}, 0.9));

    board.section ("Vertical values and states, 30 x 160", {40, 160});

    for (const auto value : {0.0, 0.004, 0.5, 1.0})
        board.add (valueCaption (value), vertical.show ({40, 160}, value));

    for (const auto& [name, state] : states)
        board.add (name, vertical.show ({40, 160}, 0.6, state));

    return board.render (scale);
}

// Both pages are registered, each rendered at scale 1 and at scale 2.
const gallery::PageRegistration rotaryPage{"glass-rotary", {1.0f, 2.0f}, renderRotaryPage};
const gallery::PageRegistration linearPage{"glass-linear", {1.0f, 2.0f}, renderLinearPage};
} // namespace
