#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::ui
{
/** A round latching push-button of the front panel, painted from three pictures: up, pushed and
    lit. A click toggles it. With `litStyle` (AUTO) its lamp is lit while it is on; without it
    (POWER) it stands up while on and stays pushed in while off. */
class FyrelButton : public juce::ToggleButton
{
public:
    FyrelButton();
    ~FyrelButton() override;

    bool litStyle = false;

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FyrelButton)
};
} // namespace fyrel::ui
