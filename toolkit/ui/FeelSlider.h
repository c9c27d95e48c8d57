#pragma once

#include "toolkit/ui/FeelSpec.h"
#include "toolkit/ui/WheelStepper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace kivo4::ui
{
namespace detail
{
class GuardedDragNotification;
}

/** A slider with the toolkit's feel: fine drags that never jump, drag snapping with a detent,
    a modifier-click reset, and wheel and arrow-key steps on the grid of its FeelSpec.

    It never talks to the host itself. The framework's slider attachment turns the slider's
    drag-start and drag-end notifications into the parameter's begin and end of a change
    gesture, so every action here opens at most one drag notification: a drag, a reset click,
    a double click and a whole run of wheel or arrow steps each reach the host as exactly one
    gesture. A run of steps ends at the first 60 ms check that finds 400 ms without a step.

    Any callback may delete the slider (the host may close the window while it is told about a
    gesture), so every step after a call out checks a weak reference before going on. */
class FeelSlider : public juce::Slider,
                   private juce::Timer
{
public:
    FeelSlider();
    ~FeelSlider() override;

    /** Called before the slider opens a host gesture of its own; the owner closes its other
        controls' gestures here. */
    std::function<void()> beforeGesture;

    /** How the slider steps and drags. */
    FeelSpec spec;

    /** Runs beforeGesture before an action of the slider's own. True when the slider still
        exists and is enabled afterwards; false as well when called from inside itself. */
    bool prepareGesture (bool endWheelGestureFirst);

    /** Moves the value by a signed number of grid steps inside the wheel or keyboard gesture,
        opening that gesture on the first step of a run. */
    void applyGridSteps (int steps, bool fine);

    /** Ends the open wheel or keyboard gesture at once, if there is one. */
    void endWheelGesture();

    /** True while a wheel or keyboard run holds a host gesture open. */
    bool isWheelGestureOpen() const noexcept { return wheelGesture != nullptr; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void startedDragging() override;
    double snapValue (double attemptedValue, DragMode dragMode) override;

private:
    /** Marks the calls made for the rest of a scope as already prepared, so the drag start they
        send does not run beforeGesture a second time. */
    class PreparedGestureCall
    {
    public:
        explicit PreparedGestureCall (FeelSlider& owner);
        ~PreparedGestureCall();

    private:
        juce::Component::SafePointer<FeelSlider> slider;
        bool previous;

        JUCE_DECLARE_NON_COPYABLE (PreparedGestureCall)
    };

    void timerCallback() override;
    void resetToDoubleClickValue();

    WheelStepper wheel;
    juce::Point<float> virtualPos;
    juce::Point<float> lastPos;
    bool fine = false;
    std::unique_ptr<detail::GuardedDragNotification> wheelGesture;
    bool preparing = false;
    bool inPreparedCall = false;
    juce::uint32 lastWheelMs = 0;
    juce::uint32 wheelIdleMs = 400;
    juce::int64 lastWheelEventTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeelSlider)
};
} // namespace kivo4::ui
