#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace fyrel::ui
{
/** Keeps the window right inside an LV2 host.

    JUCE's LV2 wrapper puts the plug-in's window inside a window of its own that the host sizes.
    It fits the window into each size the host gives through the window's size rules, which, for
    a host size off the window's ratio, move the window away from the corner and leave it there
    for every later size; and it describes its own window to the host as fixed at its current
    size, so a host that reads that lets the user grow the window but never shrink it.

    This follows the wrapper: for every size the host gives, the window takes the largest size
    of its ratio and limits that fits, in the top left corner, and the host is told the window's
    real limits. Does nothing outside the LV2 wrapper. Message thread only. */
class Lv2WindowFit : private juce::ComponentListener,
                     private juce::Timer
{
public:
    explicit Lv2WindowFit (juce::AudioProcessorEditor& editorToFit);
    ~Lv2WindowFit() override;

    /** Follows the window's parent from now on; the editor calls it when its parent changes. */
    void followParent();

    /** The largest size of the editor's ratio and limits that fits into the area, never below
        the smallest size. */
    static juce::Rectangle<int> fitInto (juce::Rectangle<int> area, const juce::ComponentBoundsConstrainer& sizeRules);

private:
    void fitToParent();
    void publishLimits();
    void writeLimits();

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentBroughtToFront (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void timerCallback() override;

    juce::AudioProcessorEditor& editor;
    juce::Component* parent = nullptr;
    const bool active;
};
} // namespace fyrel::ui
