/*
 * Checks that the glass look dims disabled controls as one translucent layer rather than as
 * fainter separate strokes. Each of four drawings (button body, button text, rotary slider, linear
 * slider) is rendered enabled, then with the control itself disabled, then with only its parent
 * disabled. Each disabled image must be a faded copy of the enabled one at 0.38. Enabled state is
 * restored after each step, so every check compares against the same enabled image.
 */
#include "toolkit/glass/GlassLookAndFeel.h"

#include "support/ImageProbes.h"

#include <gtest/gtest.h>

namespace
{
using kivo4::glass::GlassLookAndFeel;
using kivo4::testing::render;

// Each drawing of a disabled control, or of one inside a disabled component, is the enabled
// drawing seen through one layer of 0.38 opacity: overlapping strokes do not show through each
// other, as they would if each were only drawn fainter.
TEST (DisabledDimming, DisabledControlsPaintAsOneLayerAtReducedOpacity)
{
    GlassLookAndFeel look;

    juce::Component parent;
    juce::TextButton button ("POWER");
    juce::Slider rotary (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    juce::Slider linear (juce::Slider::LinearVertical, juce::Slider::NoTextBox);

    for (auto* control : std::initializer_list<juce::Component*>{&button, &rotary, &linear})
    {
        control->setLookAndFeel (&look);
        parent.addAndMakeVisible (control);
    }

    button.setBounds (0, 0, 90, 28);
    // The toggled state sends both button drawings down their toggled path, so the dimming is
    // checked on the toggled body and text.
    button.setToggleState (true, juce::dontSendNotification);

    struct Drawing
    {
        const char* what;
        juce::Component& control;
        int width, height;
        std::function<void (juce::Graphics&)> paint;
    };

    const Drawing drawings[]{
        {"button body", button, 90, 28, [&] (juce::Graphics& g)
         { look.drawButtonBackground (g, button, {}, true, false); }},
        {"button text", button, 90, 28, [&] (juce::Graphics& g)
         { look.drawButtonText (g, button, true, false); }},
        {"rotary slider", rotary, 90, 90, [&] (juce::Graphics& g)
         { look.drawRotarySlider (g, 0, 0, 90, 90, 0.6f, 3.77f, 8.8f, rotary); }},
        {"linear slider", linear, 30, 120, [&] (juce::Graphics& g)
         { look.drawLinearSlider (g, 0, 0, 30, 120, 50.0f, 0.0f, 0.0f, juce::Slider::LinearVertical, linear); }},
    };

    for (const auto& d : drawings)
    {
        // Rendered once per drawing, before any state changes, and used as the reference for both
        // disabled checks.
        const auto enabled = render (d.width, d.height, d.paint);

        d.control.setEnabled (false);
        EXPECT_TRUE (kivo4::testing::isFadedCopy (enabled, render (d.width, d.height, d.paint), 0.38f)) << d.what << ", itself disabled";
        // The control is re-enabled before the parent is disabled, so the second check sees only
        // the inherited state and not the control's own.
        d.control.setEnabled (true);

        parent.setEnabled (false);
        EXPECT_TRUE (kivo4::testing::isFadedCopy (enabled, render (d.width, d.height, d.paint), 0.38f)) << d.what << ", parent disabled";
        parent.setEnabled (true);
    }

    // Clears each control's pointer to the local look before the end of the test.
    for (auto* control : std::initializer_list<juce::Component*>{&button, &rotary, &linear})
        control->setLookAndFeel (nullptr);
}
} // namespace
