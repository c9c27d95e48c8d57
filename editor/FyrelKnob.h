#pragma once

#include "toolkit/ui/FeelSlider.h"

#include <optional>

namespace fyrel::ui
{
/** A knob of the front panel: the toolkit's slider, painted from a film strip of pictures, with
    a hover veil, a focus ring and a disabled veil drawn over it.

    Only a plain left press reaches the slider. The knob keeps the last press or drag event it
    handed on, so that a drag cut off before its mouse-up (the window hidden, the focus taken
    away, a gesture elsewhere) can still be finished, and its host gesture closed, with it. */
class FyrelKnob : public kivo4::ui::FeelSlider
{
public:
    /** The large Drive knob when hero is true, else a small knob. */
    explicit FyrelKnob (bool hero);
    ~FyrelKnob() override;

    /** Finishes whatever the knob has open: the slider's wheel or keyboard gesture and a mouse
        drag whose release has not arrived. */
    void endInteraction();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

private:
    bool tracking = false;
    std::optional<juce::MouseEvent> lastEvent;
    bool hero;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FyrelKnob)
};
} // namespace fyrel::ui
