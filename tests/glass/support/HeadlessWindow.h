#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace kivo4::testing
{
/** A top-level component on the desktop through a peer that needs no window system, so that
    keyboard focus and the mouse reach its children as they would in a real window, with no
    display attached. Components added to it can be given the focus and have the mouse moved
    over them; painting goes into images, never to a screen. */
class HeadlessWindow : public juce::Component
{
public:
    explicit HeadlessWindow (juce::Rectangle<int> bounds = {0, 0, 400, 300});
    ~HeadlessWindow() override;

    /** Gives the component the keyboard focus; false when it could not take it. */
    bool focus (juce::Component& target);

    /** Whether the imaginary window holds the window system's focus (it does from the start).
        Without it no component inside can take the keyboard focus, as in a host that keeps the
        focus in its own window and forwards the keys. */
    void setHoldsSystemFocus (bool holds) noexcept { holdsSystemFocus = holds; }
    bool holdsTheSystemFocus() const noexcept { return holdsSystemFocus; }

    /** Moves the mouse pointer to the centre of the component, with no button down. */
    void hover (juce::Component& target);

    /** Moves the mouse off every component. */
    void hoverNothing();

    /** The component as it would be on screen, painted with its children at the given scale. */
    static juce::Image snapshot (juce::Component& target, float scale = 1.0f);

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

private:
    void moveMouseTo (juce::Point<float> positionInWindow);

    bool holdsSystemFocus = true;

    JUCE_DECLARE_NON_COPYABLE (HeadlessWindow)
};
} // namespace kivo4::testing
