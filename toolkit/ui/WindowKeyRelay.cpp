#include "toolkit/ui/WindowKeyRelay.h"

namespace kivo4::ui
{
WindowKeyRelay::WindowKeyRelay (juce::Component& receiverToUse) :
    receiver (receiverToUse)
{
}

WindowKeyRelay::~WindowKeyRelay()
{
    stopListening();
}

void WindowKeyRelay::followWindow()
{
    auto* top = receiver.getTopLevelComponent();

    if (top == window.getComponent())
        return;

    stopListening();

    // A receiver without parents already gets every key of its window.
    if (top == &receiver)
        return;

    window = top;
    top->addKeyListener (this);
}

void WindowKeyRelay::stopListening()
{
    if (auto* top = window.getComponent())
        top->removeKeyListener (this);

    window = nullptr;
}

bool WindowKeyRelay::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // A key sent to a focused component inside the receiver has already been offered to it on
    // its way up.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused == &receiver || receiver.isParentOf (focused))
        return false;

    if (! receiver.isShowing() || receiver.isCurrentlyBlockedByAnotherModalComponent())
        return false;

    return receiver.keyPressed (key);
}
} // namespace kivo4::ui
