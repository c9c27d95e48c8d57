#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kivo4::ui
{
/** Turns wheel and trackpad movement into whole steps. A notched wheel makes at least one step
    per event; smooth scrolling carries what is left over until it adds up to a step, and drops
    it after a pause or a change of direction so an old remainder never makes a surprise step. */
struct WheelStepper
{
    /** Smooth-scrolling remainder not yet turned into a step, in wheel units. */
    float acc = 0.0f;

    /** The event timestamp (milliseconds since 1970) of the last non-zero movement. */
    juce::int64 lastMs = 0;

    /** The signed number of whole steps one wheel event makes. */
    int step (const juce::MouseWheelDetails& wheel, juce::Time eventTime);
};
} // namespace kivo4::ui
