#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** Offers a component the keys that reach its window without passing through it.

    The framework sends a key to the component that holds its keyboard focus, and when nothing in
    the window holds it, to the window's own top component. A host that keeps the window system's
    focus on its own window and forwards keys to the plug-in's window leaves nothing focused
    there, so the keys stop at the wrapper the host put around the editor and the editor never
    sees them. This listens on the top component and hands the receiver each key that did not
    come up through it.

    Keys held by a modal component (a menu or a prompt) never reach the top component, so this
    never takes them. Message thread only. */
class WindowKeyRelay : private juce::KeyListener
{
public:
    /** The receiver must outlive this. */
    explicit WindowKeyRelay (juce::Component& receiver);
    ~WindowKeyRelay() override;

    /** Listens on the receiver's current top component; call whenever its parents change. */
    void followWindow();

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;
    void stopListening();

    juce::Component& receiver;
    juce::Component::SafePointer<juce::Component> window;

    JUCE_DECLARE_NON_COPYABLE (WindowKeyRelay)
};
} // namespace kivo4::ui
