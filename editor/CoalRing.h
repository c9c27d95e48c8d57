#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::ui
{
/** The ring of coals around the Drive knob, lying under it. The display refresh moves `level`
    towards the engine's saturation and sets `frame` from it; the ring shows that frame of its
    film strip and reads nothing else. It takes no mouse clicks. */
class CoalRing : public juce::Component
{
public:
    CoalRing();
    ~CoalRing() override;

    /** The smoothed glow, 0 (cold) to 1 (full glow). */
    float level = 0.0f;

    /** The frame shown, 0 to 20. */
    int frame = 0;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoalRing)
};
} // namespace fyrel::ui
