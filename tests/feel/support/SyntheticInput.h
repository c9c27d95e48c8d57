#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::testing
{
/** Mouse, wheel and key events made by hand and handed straight to a component, as the
    framework would hand them over; the component need not live in a window. */
class SyntheticInput
{
public:
    explicit SyntheticInput (juce::Component& target);

    juce::MouseEvent mouse (juce::Point<float> position, juce::ModifierKeys mods, int clicks = 1) const;

    /** A left press, a drag through each point, and a release, all with the given keys. */
    void press (juce::Point<float> position, juce::ModifierKeys keys = {}, int clicks = 1);
    void dragTo (juce::Point<float> position, juce::ModifierKeys keys = {});
    void release (juce::ModifierKeys keys = {});

    /** The full sequence of a double click: two presses and releases, then the double click. */
    void doubleClick (juce::Point<float> position);

    /** A wheel event; each gets its own timestamp, a millisecond after the last, unless one
        is given (the framework drops a second event with the same timestamp). */
    void wheel (float deltaY, bool smooth = false, juce::ModifierKeys mods = {}, float deltaX = 0.0f);
    void wheelAt (juce::Time eventTime, float deltaY, bool smooth = false, juce::ModifierKeys mods = {}, float deltaX = 0.0f);

    bool key (int keyCode, juce::ModifierKeys mods = {});
    bool type (const juce::String& text);

private:
    juce::MouseEvent eventAt (juce::Point<float> position, juce::ModifierKeys mods, int clicks, juce::Time time) const;

    juce::Component& target;
    juce::Point<float> lastPosition;
    juce::Time lastWheelTime;
};

/** Runs the real message loop long enough for the framework's asynchronous callbacks (a text
    field's return, escape, focus-loss and text-change messages) to arrive. */
void settle();

} // namespace kivo4::testing
