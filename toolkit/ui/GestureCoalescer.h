#pragma once

#include "toolkit/ui/FeelSpec.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kivo4::ui
{
/** Turns a run of keyboard and wheel steps on one parameter into exactly one host change
    gesture: the first step begins it, later steps only set values, and it ends at the first
    60 ms check that finds 400 ms without a step, or at once when the owner asks.

    It talks to the parameter directly. The host may call back into the window while it is told
    about a begin, a value or an end, so an end asked for during such a call is carried out
    when the call returns, and a step asked for during one is dropped; the state is shared so
    it outlives the coalescer while one of its own calls is still on the stack.

    Message thread only. */
class GestureCoalescer
{
public:
    GestureCoalescer();
    ~GestureCoalescer();

    /** Steps change this parameter from now on; a gesture open on another one ends. */
    void setTarget (juce::RangedAudioParameter* parameter);

    /** Moves the target by a signed number of grid steps inside the coalesced gesture. */
    void stepBy (int steps, const FeelSpec& spec, bool fine);

    /** Ends the coalesced gesture now, or as soon as the running callback returns. */
    void endNow();

    /** Keeps an open run alive without a step (a small trackpad movement that only
        accumulated). Does nothing when no gesture is open. */
    void keepAlive();

    /** True while a begin has been sent whose end has not. */
    bool isGestureOpen() const noexcept;

    class State;

private:
    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE (GestureCoalescer)
};
} // namespace kivo4::ui
