#pragma once

#include "toolkit/ui/FeelSpec.h"
#include "toolkit/ui/GestureCoalescer.h"
#include "toolkit/ui/TypingFocus.h"
#include "toolkit/ui/WheelStepper.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace kivo4::ui
{
/** The click-to-type value box of one parameter: a small upper-case label over the value.

    A click opens a text field with the value selected; Return applies the typed value as one
    host gesture, Escape cancels, and text that cannot be read or lies outside the range keeps
    the field open with a message saying what to enter. A click with the host's reset modifier
    sets the default in one gesture; the wheel and the arrow keys step on the grid of the box's
    FeelSpec, a run of them merged into one gesture.

    The box follows the parameter through an attachment that only updates what it shows; every
    change it makes goes to the parameter directly, inside a gesture of its own. Any callback
    may delete the box, so every step after a call out checks a weak reference first. */
class ParameterValueEntry : public juce::Component,
                            public juce::SettableTooltipClient
{
public:
    using Format = std::function<juce::String (float)>;
    using Parse = std::function<std::optional<float> (const juce::String&)>;

    ParameterValueEntry (juce::RangedAudioParameter& parameter, const juce::String& displayName,
                         const juce::String& tooltip, juce::UndoManager* undoManager);
    ~ParameterValueEntry() override;

    /** Called before the box changes the parameter or opens its text field; the owner ends
        the gestures of the other control of the same parameter here. */
    std::function<void()> beforeGesture;

    void setColours (juce::Colour background, juce::Colour text, juce::Colour accent);
    void setFeel (const FeelSpec& newSpec);

    /** Replaces how values are shown and read. An open edit is closed without committing.
        An empty function is refused (false) and the current pair kept. */
    bool setTextHooks (Format newFormat, Parse newParse);

    void setScale (float newScale);

    /** Opens the text field with the shown value selected. */
    void beginEdit();

    /** Applies the typed text: true when the box is closed afterwards, false when the text was
        rejected and the field stays open with the message. */
    bool commitEdit();

    /** Closes the text field without committing. */
    void cancelEdit();

    /** Leaves the error state. */
    void clearError();

    /** Runs beforeGesture; true when the box still exists afterwards. */
    bool prepareGesture();

    /** Ends the coalesced wheel or keyboard gesture, then repaints. */
    void closeGestureAndRepaint();

    /** The gesture of the box's wheel and arrow-key runs; the owner ends it through endNow. */
    GestureCoalescer& getCoalescer() noexcept { return coalescer; }

    bool isEditing() const noexcept { return editing; }
    bool hasError() const noexcept { return error; }

    /** The value the box shows, in the parameter's units. */
    float getShownValue() const noexcept { return shownValue; }

    /** Sets the parameter to value (in its units) as one gesture, unless it already holds it
        within float precision. Uses nothing of the box but the weak reference: once the box is
        gone no begin is sent, and an end always follows a begin that was sent. */
    static void completeGesture (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager,
                                 float value, juce::Component::SafePointer<ParameterValueEntry> box);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails) override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void resized() override;

private:
    bool readyForGesture();
    void applyEditorColours();
    void closeEditor();
    void editorLostFocus();
    void editorTextChanged();
    juce::Font valueFont() const;

    juce::RangedAudioParameter& param;
    juce::UndoManager* undoManager;
    juce::String name;
    juce::String editStartText;
    juce::String rejectedText;
    float shownValue = 0.0f;
    float scale = 1.0f;
    juce::Justification valueJustification{juce::Justification::centredLeft};
    bool editing = false;
    bool error = false;
    Format format;
    Parse parse;
    FeelSpec spec;
    juce::Colour backgroundColour{0xFF14161A};
    juce::Colour textColour{0xFFE0E3E8};
    juce::Colour accentColour{0xFFFF684E};
    juce::TextEditor editor;
    TypingFocus typing{editor, true};
    juce::ParameterAttachment attachment;
    GestureCoalescer coalescer;
    WheelStepper wheel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterValueEntry)
};
} // namespace kivo4::ui
