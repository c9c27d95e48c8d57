#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fyrel::ui
{
/** A small dark console key of the preset bar that shows its button text, shortened with an
    ellipsis when it does not fit. The text starts as the button's name. */
class ConsoleButton : public juce::Button
{
public:
    explicit ConsoleButton (const juce::String& name);
    ~ConsoleButton() override;

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleButton)
};
} // namespace fyrel::ui
