#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

// What the widget tests share: pictures straight from the embedded index, where the artwork's
// placement rules put them, a mouse that acts through a window's peer as a real one does, and a
// record of a parameter's host gestures.
namespace fyrel::test
{
/** An embedded picture decoded directly from the index; invalid when there is none. */
juce::Image decodeResource (const char* name);

/** A knob or coal-ring frame drawn where a widget of the given size must show it: the point
    (0.5, 0.48524) of the frame on the widget's centre, 0.3301 of the frame's width scaled to a
    third of the widget's width. */
juce::Image stripAsPlaced (const juce::Image& frame, int width, int height);

/** A button face drawn where a button of the given size must show it: the point (0.5, 0.52) of
    the face on the button's centre, 0.4032258 of the face's width scaled to 46 % of the
    button's width. */
juce::Image faceAsPlaced (const juce::Image& face, int width, int height);

/** The images agree pixel by pixel within a tolerance for resampling round-off, and both hold
    something. */
::testing::AssertionResult looksTheSame (const juce::Image& a, const juce::Image& b, int tolerance = 2);

/** A colour painted over another at an alpha, as the software renderer blends it. */
juce::Colour blended (juce::Colour below, juce::Colour above);

/** A mouse that acts through the peer of a window on the desktop, so presses, drags, releases
    and wheel turns reach components exactly as a real mouse's do, focus changes included. */
class Pointer
{
public:
    explicit Pointer (juce::Component& window);

    void press (juce::Component& target, juce::Point<float> local, juce::ModifierKeys buttonsAndKeys);
    void dragTo (juce::Component& target, juce::Point<float> local);
    void release (juce::Component& target, juce::Point<float> local);
    void wheel (juce::Component& target, float deltaY);

private:
    void send (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods);

    juce::Component& window;
    juce::ModifierKeys held;
    juce::int64 time;
};

/** Counts the begin and end of every host gesture on one parameter. */
class GestureLog : public juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureLog (juce::AudioProcessorParameter& parameter);
    ~GestureLog() override;

    int begins = 0;
    int ends = 0;

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override;

private:
    juce::AudioProcessorParameter& parameter;
};
} // namespace fyrel::test
