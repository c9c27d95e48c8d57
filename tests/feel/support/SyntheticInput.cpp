/*
 * Builds mouse, wheel and key events by hand and calls the target component's handlers directly.
 * press remembers its position. release, the wheel events and each event's mouse-down position
 * reuse it, but dragTo does not move it. wheel keeps timestamps strictly increasing. settle pumps
 * the message loop so asynchronous work queued by these calls can arrive.
 */
#include "SyntheticInput.h"

#include "support/MessageLoop.h"

namespace kivo4::testing
{
SyntheticInput::SyntheticInput (juce::Component& c) :
    target (c),
    lastWheelTime (juce::Time::getCurrentTime())
{
}

juce::MouseEvent SyntheticInput::mouse (juce::Point<float> position, juce::ModifierKeys mods, int clicks) const
{
    return eventAt (position, mods, clicks, juce::Time::getCurrentTime());
}

juce::MouseEvent SyntheticInput::eventAt (juce::Point<float> position, juce::ModifierKeys mods, int clicks, juce::Time time) const
{
    // lastPosition is passed as the mouse-down position, and the one time value serves as both
    // event time and mouse-down time.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, time, lastPosition, time, clicks, false);
}

void SyntheticInput::press (juce::Point<float> position, juce::ModifierKeys keys, int clicks)
{
    lastPosition = position;
    // The left-button flag marks the button as held during press and drag. release leaves it off
    // because the button has gone up.
    target.mouseDown (mouse (position, keys.withFlags (juce::ModifierKeys::leftButtonModifier), clicks));
}

void SyntheticInput::dragTo (juce::Point<float> position, juce::ModifierKeys keys)
{
    target.mouseDrag (mouse (position, keys.withFlags (juce::ModifierKeys::leftButtonModifier)));
}

void SyntheticInput::release (juce::ModifierKeys keys)
{
    // The release lands at the press point, not at the last drag point, because dragTo never
    // updates lastPosition.
    target.mouseUp (mouse (lastPosition, keys));
}

void SyntheticInput::doubleClick (juce::Point<float> position)
{
    press (position);
    release();
    // The second press carries a click count of 2, as the second press of a real double click
    // does.
    press (position, {}, 2);
    release();
    target.mouseDoubleClick (mouse (position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2));
}

void SyntheticInput::wheel (float deltaY, bool smooth, juce::ModifierKeys mods, float deltaX)
{
    // Example: two calls in the same millisecond at time T. The first gets T and the second gets T
    // + 1 ms, so the second is not dropped.
    wheelAt (juce::jmax (lastWheelTime + juce::RelativeTime::milliseconds (1), juce::Time::getCurrentTime()),
             deltaY, smooth, mods, deltaX);
}

void SyntheticInput::wheelAt (juce::Time eventTime, float deltaY, bool smooth, juce::ModifierKeys mods, float deltaX)
{
    lastWheelTime = eventTime;
    juce::MouseWheelDetails details{};
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isSmooth = smooth;
    // The wheel event sits at the last pressed position, or at (0, 0) if nothing has been pressed
    // yet.
    target.mouseWheelMove (eventAt (lastPosition, mods, 1, eventTime), details);
}

bool SyntheticInput::key (int keyCode, juce::ModifierKeys mods)
{
    return target.keyPressed (juce::KeyPress (keyCode, mods, 0));
}

bool SyntheticInput::type (const juce::String& text)
{
    auto handled = true;

    for (auto character : text)
        handled = target.keyPressed (juce::KeyPress (static_cast<int> (character), {}, character)) && handled;

    return handled;
}

void settle()
{
    fyrel::test::runMessageLoopFor (30);
}

} // namespace kivo4::testing
