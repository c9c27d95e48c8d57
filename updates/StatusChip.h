#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace quarle::updates
{
/** The small glass chip that names a newer version ("UPDATE 0.3.0"), with a coloured dot. It
    lights up while the mouse is over it or pressed on it, and runs onClick on release. When the
    whole text does not fit, an "UPDATE ..." text shrinks to "UPDATE". */
class StatusChip : public juce::Component
{
public:
    StatusChip() = default;

    /** The text actually drawn in a chip of this inner width, plain or lit. */
    static juce::String shownText (const juce::String& text, float innerWidth, bool lit);

    /** The chip's font: the brand face at 9.5, bold, widely spaced. */
    static juce::Font font();

    std::function<void()> onClick;
    juce::String text;
    juce::Colour colour;
    bool hover = false;
    bool pressed = false;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusChip)
};
} // namespace quarle::updates
