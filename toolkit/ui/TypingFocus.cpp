#include "toolkit/ui/TypingFocus.h"

#include <utility>

namespace kivo4::ui
{
TypingFocus::TypingFocus (juce::TextEditor& textField, bool selectsAllWhenFocused) :
    field (textField),
    fieldSelectsAllWhenFocused (selectsAllWhenFocused)
{
}

TypingFocus::~TypingFocus()
{
    close();
}

void TypingFocus::open (juce::Component& newCatcher)
{
    if (catcher.getComponent() == &newCatcher)
    {
        claim();
        return;
    }

    close();
    catcher = &newCatcher;
    keeping = true;
    field.setSelectAllWhenFocused (false);
    newCatcher.addKeyListener (this);
    newCatcher.addComponentListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    field.addListener (this);
    claim();

    // A catcher that is not on the screen yet cannot take the focus; it claims once it shows.
    awaitingFirstShow = ! field.hasKeyboardFocus (true);
    lastSeenFocus = juce::Component::getCurrentlyFocusedComponent();
}

void TypingFocus::close()
{
    if (auto* watched = catcher.getComponent())
    {
        watched->removeKeyListener (this);
        watched->removeComponentListener (this);
    }

    if (keeping)
        field.setSelectAllWhenFocused (fieldSelectsAllWhenFocused);

    keeping = false;
    catcher = nullptr;
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    field.removeListener (this);
}

bool TypingFocus::route (const juce::KeyPress& key)
{
    if (! isOpen() || field.hasKeyboardFocus (true))
        return false;

    claim();
    return field.keyPressed (key);
}

void TypingFocus::claim()
{
    if (! isOpen() || ! field.isShowing() || field.hasKeyboardFocus (true))
        return;

    // Asking the field asks its window for the window system's focus first.
    field.grabKeyboardFocus();
}

void TypingFocus::checkForStolenFocus()
{
    if (! isOpen() || lossHeard)
        return;

    // Only a move inside the catcher's own window can be a late focus-in handing the focus back.
    // Another window of this process that now has it (another instance's) took it by the user's
    // click, and one that left the process went to the host.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* window = catcher != nullptr ? catcher->getTopLevelComponent() : nullptr;

    if (focused != nullptr && window != nullptr && (focused == window || window->isParentOf (focused)))
        claim();
}

bool TypingFocus::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return route (key);
}

void TypingFocus::globalFocusChanged (juce::Component* focused)
{
    // The framework also reports a focus that has not moved; only a move can be a theft.
    const auto moved = focused != lastSeenFocus.getComponent();
    lastSeenFocus = focused;

    if (! isOpen() || ! moved || focused == &field || field.isParentOf (focused))
        return;

    // The field hears of a loss through a message posted after this one, so the verdict waits
    // for one more turn of the message loop: a focus move that the field never heard of was a
    // window's late focus-in event handing the focus back to whatever held it before.
    lossHeard = false;
    juce::MessageManager::callAsync ([this, stillHere = std::weak_ptr<bool> (alive)]
                                     {
                                         if (! stillHere.expired())
                                             checkForStolenFocus();
                                     });
}

void TypingFocus::componentBroughtToFront (juce::Component&)
{
    // A new window can take the focus only once it is on the screen, and comes to the front then.
    // Later restacking is not the user coming back to it: the host's window may have been
    // raised, and it keeps the keyboard.
    if (std::exchange (awaitingFirstShow, false))
        claim();
}

void TypingFocus::componentBeingDeleted (juce::Component&)
{
    close();
}

void TypingFocus::textEditorFocusLost (juce::TextEditor&)
{
    lossHeard = true;
}
} // namespace kivo4::ui
