#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace kivo4::ui
{
/** Keeps typed keys going to one text field while it is open, whatever the host does with the
    window system's keyboard focus.

    The framework only moves its keyboard focus inside a window that holds the window system's
    focus, and plug-in hosts hold that focus in their own ways. A field may never get the focus it
    asks for (the host keeps it and forwards keys to the plug-in's window), or get it and silently
    lose it again when the window's late focus-in event hands it back to whatever held it before.
    Either way the keys land on another component, or on the window itself, and a shortcut may
    take them.

    While open, this claims the focus for the field again when its catcher first comes to the
    screen and when the focus has moved elsewhere in the catcher's window without the field
    being told, and it hands to the
    field every key that reaches the catcher while the field lacks the focus: the catcher is a
    component that such keys pass through (the window around the field, or a modal dialog, which
    the framework sends every key of its process to). While open, a field that selects all its
    text whenever it gains the focus does not: the focus may come back after some keys have been
    typed, and the next key would replace them.

    Message thread only. */
class TypingFocus : private juce::KeyListener,
                    private juce::FocusChangeListener,
                    private juce::ComponentListener,
                    private juce::TextEditor::Listener
{
public:
    /** The field must outlive this; `selectsAllWhenFocused` is the field's own setting, which
        it gets back when this closes. */
    TypingFocus (juce::TextEditor& field, bool selectsAllWhenFocused);
    ~TypingFocus() override;

    /** Starts keeping the field's keys, with the catcher watched for strays, and claims the
        focus at once. Opening again moves the watch to the new catcher. */
    void open (juce::Component& catcher);

    /** Stops keeping the field's keys; the focus stays wherever it is. */
    void close();

    bool isOpen() const noexcept { return keeping; }

    /** Gives a key that missed the field to it, claiming the focus first. False when closed, or
        when the field holds the focus (the key has already been there); otherwise what the field
        made of the key. */
    bool route (const juce::KeyPress& key);

private:
    void claim();
    void checkForStolenFocus();

    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;
    void globalFocusChanged (juce::Component* focused) override;
    void componentBroughtToFront (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;

    juce::TextEditor& field;
    const bool fieldSelectsAllWhenFocused;
    juce::Component::SafePointer<juce::Component> catcher;
    bool keeping = false;

    /** Set while the catcher has yet to come to the screen and take the focus it was denied. */
    bool awaitingFirstShow = false;

    /** Where the framework last said the focus was. */
    juce::Component::SafePointer<juce::Component> lastSeenFocus;

    /** Set when the field hears of a focus loss; a focus move it never heard of was a theft. */
    bool lossHeard = false;

    /** Cleared when this goes, so a check already posted does nothing. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TypingFocus)
};
} // namespace kivo4::ui
