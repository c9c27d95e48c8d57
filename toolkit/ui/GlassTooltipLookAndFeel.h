#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** The look of the glass tooltip: a dark glass card sized to its text and placed beside the mouse
    on the side of the window that has room. Separate from the window's glass look, so a tooltip
    looks the same whatever the component under the mouse is dressed in. */
class GlassTooltipLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Tips wrap by word beyond this width. */
    static constexpr float wrapWidth = 316.0f;

    GlassTooltipLookAndFeel() = default;
    ~GlassTooltipLookAndFeel() override;

    /** The card for a tip with the mouse at mousePosition (both in the parent's coordinates): to
        the right of and below the mouse while it is in the upper left of the parent area, the
        other way round past the centre, and pushed back inside the area near its edges. */
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePosition,
                                           juce::Rectangle<int> parentArea) override;

    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlassTooltipLookAndFeel)
};
} // namespace kivo4::ui
