#pragma once

#include "GestureRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo4::testing
{
/** A run of steps taken on the real message loop, and the check that its one gesture ended at
    the first 60 ms check that found 400 ms without a step.

    The idle test reads a whole-millisecond counter, so the end may come up to a millisecond
    before 400 ms after the step as measured here. The checks come every 60 ms, so the end is
    due by 460 ms; a loaded machine may deliver that check late, but by no more than the loop
    delivered any timer late while the run was going, which the run measures. */
class TimedRun : private juce::Timer
{
public:
    TimedRun();
    ~TimedRun() override;

    /** Takes count steps gapMs apart, then runs the loop long enough for the run to end. */
    void stepEvery (int count, int gapMs, const std::function<void()>& step);

    ::testing::AssertionResult endedAtFirstCheckAfterIdle (const GestureRecorder& recorder) const;

private:
    void timerCallback() override;

    double lastStepMs = 0.0;
    double lastTickMs = 0.0;
    double worstLatenessMs = 0.0;
};
} // namespace kivo4::testing
