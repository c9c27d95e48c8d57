#include "toolkit/ui/FeelSlider.h"

#include "toolkit/ui/HostModifiers.h"
#include "toolkit/ui/StepOnGrid.h"

#include <cmath>

namespace kivo4::ui
{
namespace detail
{
/** The framework's drag notification, made safe against the slider's deletion while it is
    open. Closing a notification touches its slider, so when a host callback has deleted the
    slider in the meantime the notification is abandoned instead: its storage is freed without
    running its destructor, which would only have reached into the freed slider. */
class GuardedDragNotification
{
public:
    explicit GuardedDragNotification (juce::Slider& owner) :
        slider (&owner),
        notification (new juce::Slider::ScopedDragNotification (owner))
    {
    }

    ~GuardedDragNotification()
    {
        if (slider != nullptr)
            delete notification;
        else
            ::operator delete (static_cast<void*> (notification));
    }

private:
    juce::Component::SafePointer<juce::Slider> slider;
    juce::Slider::ScopedDragNotification* notification;

    JUCE_DECLARE_NON_COPYABLE (GuardedDragNotification)
};
} // namespace detail

namespace
{
constexpr int gestureCheckIntervalMs = 60;

bool isTwoOrThreeValue (const juce::Slider& slider)
{
    return slider.isTwoValue() || slider.isThreeValue();
}
} // namespace

FeelSlider::PreparedGestureCall::PreparedGestureCall (FeelSlider& owner) :
    slider (&owner),
    previous (owner.inPreparedCall)
{
    owner.inPreparedCall = true;
}

FeelSlider::PreparedGestureCall::~PreparedGestureCall()
{
    if (auto* owner = slider.getComponent())
        owner->inPreparedCall = previous;
}

FeelSlider::FeelSlider() = default;

FeelSlider::~FeelSlider()
{
    // The host gesture of an open run is closed while the slider can still send its drag end.
    endWheelGesture();
}

void FeelSlider::endWheelGesture()
{
    stopTimer();

    // Moved out first: closing the gesture calls the host, which may delete this slider.
    auto closing = std::move (wheelGesture);
}

bool FeelSlider::prepareGesture (bool endWheelGestureFirst)
{
    if (preparing)
        return false;

    const juce::Component::SafePointer<FeelSlider> alive (this);
    preparing = true;

    if (endWheelGestureFirst)
        endWheelGesture();

    if (alive == nullptr)
        return false;

    // A copy, so the call is safe even if the callback replaces or clears the member.
    if (const auto callback = beforeGesture)
        callback();

    if (alive == nullptr)
        return false;

    preparing = false;
    return isEnabled();
}

void FeelSlider::mouseDown (const juce::MouseEvent& e)
{
    if (preparing)
        return;

    if (! detail::isPlainLeftPress (e.mods))
    {
        const juce::Component::SafePointer<FeelSlider> alive (this);
        endWheelGesture();

        if (alive != nullptr)
            juce::Slider::mouseDown (e);

        return;
    }

    if (! prepareGesture (true))
        return;

    const PreparedGestureCall prepared (*this);
    const auto modifiers = hostModifiers();

    if (isDoubleClickReturnEnabled() && detail::pressKeys (e.mods) == modifiers.reset)
    {
        // The reset is the whole action: no drag starts behind it.
        resetToDoubleClickValue();
        return;
    }

    lastPos = e.position;
    virtualPos = e.position;
    fine = e.mods.testFlags (modifiers.fine.getRawFlags());
    juce::Slider::mouseDown (e);
}

void FeelSlider::resetToDoubleClickValue()
{
    const juce::Component::SafePointer<FeelSlider> alive (this);
    const detail::GuardedDragNotification gesture (*this);

    if (alive != nullptr)
        setValue (getDoubleClickReturnValue(), juce::sendNotificationSync);
}

void FeelSlider::mouseDrag (const juce::MouseEvent& e)
{
    fine = e.mods.testFlags (hostModifiers().fine.getRawFlags());

    const auto moved = e.position - lastPos;
    lastPos = e.position;
    virtualPos += fine ? moved * static_cast<float> (spec.fineDrag) : moved;

    // The framework measures the drag from where the press was, so it is shown the position
    // the movement would have reached: a fine stretch moves it less, and releasing the
    // modifier continues from there without a jump.
    if (isEnabled())
        juce::Slider::mouseDrag (e.withNewPosition (virtualPos));
}

void FeelSlider::mouseUp (const juce::MouseEvent& e)
{
    const juce::Component::SafePointer<FeelSlider> alive (this);
    juce::Slider::mouseUp (e);

    if (alive != nullptr)
        fine = false;
}

void FeelSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (preparing)
        return;

    if (! detail::isPlainLeftPress (e.mods))
    {
        if (isEnabled())
            juce::Slider::mouseDoubleClick (e);

        return;
    }

    if (! prepareGesture (true))
        return;

    const PreparedGestureCall prepared (*this);

    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void FeelSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheelDetails)
{
    if (! isEnabled() || ! isScrollWheelEnabled() || isTwoOrThreeValue (*this))
    {
        juce::Slider::mouseWheelMove (e, wheelDetails);
        return;
    }

    // Some systems deliver the same wheel event twice.
    const auto eventTime = e.eventTime.toMilliseconds();

    if (eventTime == lastWheelEventTime)
        return;

    lastWheelEventTime = eventTime;

    if (e.mods.isAnyMouseButtonDown() || ! (getMinimum() < getMaximum()))
        return;

    const auto steps = wheel.step (wheelDetails, e.eventTime);

    if (steps == 0)
    {
        // A slow trackpad movement that has not made a step yet still keeps its run alive.
        if (wheelGesture != nullptr)
            lastWheelMs = juce::Time::getMillisecondCounter();

        return;
    }

    const juce::Component::SafePointer<FeelSlider> alive (this);
    hideTextBox (false);

    if (alive != nullptr)
        applyGridSteps (steps, e.mods.isShiftDown());
}

bool FeelSlider::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    if (key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return juce::Slider::keyPressed (key);

    const auto code = key.getKeyCode();
    const auto fineStep = key.getModifiers().isShiftDown();

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
    {
        applyGridSteps (1, fineStep);
        return true;
    }

    if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
    {
        applyGridSteps (-1, fineStep);
        return true;
    }

    return juce::Slider::keyPressed (key);
}

void FeelSlider::applyGridSteps (int steps, bool fineStep)
{
    if (preparing || ! isEnabled())
        return;

    // Only the first step of a run prepares; the rest belong to the gesture already open.
    if (wheelGesture == nullptr && ! prepareGesture (false))
        return;

    const juce::Component::SafePointer<FeelSlider> alive (this);
    const PreparedGestureCall prepared (*this);
    lastWheelMs = juce::Time::getMillisecondCounter();

    if (wheelGesture == nullptr)
    {
        auto opened = std::make_unique<detail::GuardedDragNotification> (*this);

        if (alive == nullptr)
            return;

        wheelGesture = std::move (opened);
    }

    // A running timer is left alone: the idle test, not the timer's phase, measures the run.
    if (! isTimerRunning())
        startTimer (gestureCheckIntervalMs);

    const auto value = detail::stepRepeatedly (
        getValue(), steps, spec, fineStep, getMinimum(), getMaximum(),
        [this] (double v)
        { return valueToProportionOfLength (v); },
        [this] (double proportion)
        { return proportionOfLengthToValue (proportion); });

    setValue (value, juce::sendNotificationSync);
}

void FeelSlider::timerCallback()
{
    // Unsigned arithmetic keeps the test right across the counter's wrap.
    if (juce::Time::getMillisecondCounter() - lastWheelMs >= wheelIdleMs)
        endWheelGesture();
}

void FeelSlider::startedDragging()
{
    if (inPreparedCall)
        return;

    // A drag the framework starts on its own: close the run first and tell the owner, as a
    // press of ours would have.
    const juce::Component::SafePointer<FeelSlider> alive (this);
    endWheelGesture();

    if (alive == nullptr)
        return;

    if (const auto callback = beforeGesture)
        callback();
}

double FeelSlider::snapValue (double attemptedValue, DragMode dragMode)
{
    if (dragMode == notDragging || fine || spec.snapStep <= 0.0)
        return attemptedValue;

    if (spec.detentRadius > 0.0 && std::abs (attemptedValue - spec.detentCentre) <= spec.detentRadius)
        return spec.detentCentre;

    const auto nearest = std::round (attemptedValue / spec.snapStep) * spec.snapStep;
    return std::abs (attemptedValue - nearest) <= spec.snapTolerance ? nearest : attemptedValue;
}
} // namespace kivo4::ui
