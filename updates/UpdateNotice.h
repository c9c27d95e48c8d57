#pragma once

#include "updates/Checker.h"
#include "updates/StatusChip.h"
#include "updates/UpdatePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** What the window shows of the update checker: a chip naming a newer version while one is known
    and not dismissed, and the panel the chip opens. It covers the whole window; clicks pass
    through to the window except on the chip, and while the panel is open the window darkens and
    a click outside the panel closes it.

    It also drives the checker: every 333 ms while the window is on screen it asks for a check
    (the checker decides whether one starts), and it follows the checker's result on every tick
    and every change message. Message thread only. */
class UpdateNotice : public juce::Component,
                     private juce::Timer,
                     private juce::ChangeListener
{
public:
    explicit UpdateNotice (juce::Colour accentColour);
    ~UpdateNotice() override;

    /** Where the window wants the chip, in the notice's coordinates; empty for the default
        place at the top right. */
    void setChipBounds (juce::Rectangle<int> area);

    /** Shows the checker's current result; does nothing when it shows that already. */
    void syncChip();

    /** Stops showing the offered version, for good: a later, newer version shows again. */
    void dismiss();

    void openPanel();
    void closePanel();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    juce::Colour accent;
    quarle::updates::StatusChip chip;
    std::unique_ptr<quarle::updates::UpdatePanel> panel;
    bool panelOpen = false;
    juce::Rectangle<int> chipBounds;
    std::optional<juce::String> chipSignature;
    juce::SharedResourcePointer<quarle::updates::Checker> checker;

    /** The window's timer tick: follow the result, then ask for a check while on screen. */
    void timerCallback() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** The version the user dismissed with Later; empty when none or no settings. */
    juce::String dismissedVersion();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateNotice)
};
