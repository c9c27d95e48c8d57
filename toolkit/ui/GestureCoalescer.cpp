/*
 * Groups a run of steps on one parameter into a single host change gesture: the first step calls
 * beginChangeGesture, later steps only set the value and refresh lastStepMs, and a 60 ms timer
 * ends the gesture once idleMs passes without a step. State is shared and each entry point holds a
 * reference to it, so host callbacks that release the coalescer cannot free it mid-call. depth is
 * nonzero while a call into the parameter runs; an end asked for then is only marked endPending,
 * and drainEnd carries it out once that call returns.
 */
#include "toolkit/ui/GestureCoalescer.h"

#include "toolkit/ui/StepOnGrid.h"

#include <cmath>

namespace kivo4::ui
{
class GestureCoalescer::State : private juce::Timer,
                                public std::enable_shared_from_this<State>
{
public:
    ~State() override { stopTimer(); }

    juce::RangedAudioParameter* target = nullptr;
    // The parameter whose gesture is open; it can differ from target after setTarget until the end
    // is sent.
    juce::AudioProcessorParameter* open = nullptr;
    juce::uint32 idleMs = 400;
    int depth = 0;
    bool enabled = true;
    bool gestureOpen = false;
    bool endPending = false;
    juce::uint32 lastStepMs = 0;

    void endNow()
    {
        // Keeps this State alive for the rest of the call even if the owner lets go of it during
        // the host call.
        const auto keep = shared_from_this();
        stopTimer();
        endPending = true;

        if (depth == 0)
            drainEnd();
    }

    /** Carries out a pending end once no call into the parameter is running. */
    void drainEnd()
    {
        if (! endPending || depth != 0)
            return;

        endPending = false;

        if (! gestureOpen)
            return;

        gestureOpen = false;
        auto* parameter = open;
        open = nullptr;

        // Set to 1 so a stepBy made from inside endChangeGesture does nothing and an endNow made
        // there is only marked pending.
        depth = 1;
        parameter->endChangeGesture();
        --depth;

        // The end has been sent; an end asked for while it was being sent is already done.
        endPending = false;
    }

    void keepAlive()
    {
        if (! enabled || ! gestureOpen || endPending)
            return;

        lastStepMs = juce::Time::getMillisecondCounter();
        startTimerIfIdle();
    }

    void stepBy (int steps, const FeelSpec& spec, bool fine)
    {
        const auto keep = shared_from_this();

        // A step asked for from inside a call into the parameter is dropped.
        if (target == nullptr || steps == 0 || ! enabled || depth > 0)
            return;

        auto* const parameter = target;
        const auto& range = parameter->getNormalisableRange();
        const auto value = detail::stepRepeatedly (
            static_cast<double> (parameter->convertFrom0to1 (parameter->getValue())), steps, spec, fine,
            static_cast<double> (range.start), static_cast<double> (range.end),
            [parameter] (double v)
            { return static_cast<double> (parameter->convertTo0to1 (static_cast<float> (v))); },
            [parameter] (double proportion)
            { return static_cast<double> (parameter->convertFrom0to1 (static_cast<float> (proportion))); });

        const auto newValue = static_cast<float> (value);

        if (! std::isfinite (newValue))
            return;

        const auto normalised = parameter->convertTo0to1 (newValue);

        // The conversions above ran parameter code, so the state is checked again before anything
        // is sent to the host.
        if (! enabled || target != parameter || depth != 0 || endPending)
            return;

        if (! gestureOpen)
        {
            open = parameter;
            gestureOpen = true;

            // An end asked for during beginChangeGesture is deferred until it returns, then
            // drainEnd sends it.
            ++depth;
            parameter->beginChangeGesture();
            --depth;
            drainEnd();

            // If callbacks during the begin ended the gesture or switched parameters, no value is
            // sent.
            if (! enabled || ! gestureOpen || open != parameter)
                return;
        }

        lastStepMs = juce::Time::getMillisecondCounter();
        startTimerIfIdle();

        if (open != parameter)
            return;

        ++depth;
        parameter->setValueNotifyingHost (normalised);
        --depth;
        drainEnd();
    }

private:
    // A running timer is not restarted, so the idle test, not the timer's phase, measures
    // the quiet time that ends a run.
    void startTimerIfIdle()
    {
        if (! isTimerRunning())
            startTimer (60);
    }

    void timerCallback() override
    {
        const auto keep = shared_from_this();

        // Unsigned arithmetic keeps the test right across the counter's wrap.
        if (juce::Time::getMillisecondCounter() - lastStepMs >= idleMs)
            endNow();
    }
};

GestureCoalescer::GestureCoalescer() :
    state (std::make_shared<State>())
{
}

GestureCoalescer::~GestureCoalescer()
{
    // Cleared first so a host callback made during the final end cannot open a new gesture.
    state->enabled = false;
    state->endNow();
}

void GestureCoalescer::setTarget (juce::RangedAudioParameter* parameter)
{
    if (parameter == state->target)
        return;

    state->target = parameter;
    // The end goes to the parameter held in open, which is still the old one.
    state->endNow();
}

void GestureCoalescer::stepBy (int steps, const FeelSpec& spec, bool fine)
{
    state->stepBy (steps, spec, fine);
}

void GestureCoalescer::endNow()
{
    state->endNow();
}

void GestureCoalescer::keepAlive()
{
    state->keepAlive();
}

bool GestureCoalescer::isGestureOpen() const noexcept
{
    // Remains true while an end is pending inside a call into the parameter.
    return state->gestureOpen;
}
} // namespace kivo4::ui
