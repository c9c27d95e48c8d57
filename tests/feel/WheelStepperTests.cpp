/*
 * Checks WheelStepper, which turns each mouse-wheel event into a whole number of steps and carries
 * the unused part of smooth scrolling between events in acc. Each case feeds its timestamped
 * events in order to one stepper. It checks the steps returned for each event, then the remainder
 * left in acc.
 */
#include "toolkit/ui/WheelStepper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
struct WheelEvent
{
    float deltaX;
    float deltaY;
    bool smooth;
    bool reversed;
    juce::int64 atMs;
    int expectedSteps;
};

struct WheelCase
{
    const char* what;
    std::vector<WheelEvent> events;
    float remainderAfter;
};

std::ostream& operator<< (std::ostream& os, const WheelCase& c)
{
    return os << c.what;
}

// A fixed base added to each event's offset, so the stepper sees absolute times only milliseconds
// apart.
constexpr juce::int64 epochMs = 1700000000000;

WheelEvent notch (float deltaY, juce::int64 atMs, int steps)
{
    return {0.0f, deltaY, false, false, atMs, steps};
}

WheelEvent smooth (float deltaY, juce::int64 atMs, int steps)
{
    return {0.0f, deltaY, true, false, atMs, steps};
}

class WheelStepperTest : public ::testing::TestWithParam<WheelCase>
{
};

TEST_P (WheelStepperTest, TurnsEachEventIntoWholeSteps)
{
    const auto& c = GetParam();
    kivo4::ui::WheelStepper stepper;

    for (size_t i = 0; i < c.events.size(); ++i)
    {
        const auto& e = c.events[i];
        // Zero-initialised first, so any field the case does not set has a defined value.
        juce::MouseWheelDetails details{};
        details.deltaX = e.deltaX;
        details.deltaY = e.deltaY;
        details.isSmooth = e.smooth;
        details.isReversed = e.reversed;

        EXPECT_EQ (stepper.step (details, juce::Time (epochMs + e.atMs)), e.expectedSteps) << c.what << ", event " << i;
    }

    EXPECT_NEAR (static_cast<double> (stepper.acc), static_cast<double> (c.remainderAfter), 1e-6) << c.what;
}

// Notches are not carried and give at least one step each: 0.5 makes one, 0.7 two and 0.2 still
// one, and huge deltas stop at 1000000. The larger axis sets the direction, with vertical winning
// a tie and rightward counting down. Smooth movement makes one step per 0.06: 0.05 plus 0.05 gives
// one step with 0.04 left. The remainder is dropped on reversal, on a notch, or after a gap over
// 500 ms. A zero event keeps the old time, so the 900 ms gap drops it.
INSTANTIATE_TEST_SUITE_P (
    Cases, WheelStepperTest,
    ::testing::Values (
        WheelCase{"a notch of 0.5 is one step", {notch (0.5f, 0, 1)}, 0.0f},
        WheelCase{"a notch of 0.7 is two steps", {notch (0.7f, 0, 2)}, 0.0f},
        WheelCase{"a small notch is still one step", {notch (0.2f, 0, 1), notch (0.2f, 5, 1)}, 0.0f},
        WheelCase{"a notch down steps down", {notch (-0.5f, 0, -1)}, 0.0f},
        WheelCase{"a reversed wheel steps the other way", {{0.0f, 0.5f, false, true, 0, -1}}, 0.0f},
        WheelCase{"sideways movement to the right steps down", {{0.5f, 0.1f, false, false, 0, -1}}, 0.0f},
        WheelCase{"sideways movement to the left steps up", {{-0.5f, 0.1f, false, false, 0, 1}}, 0.0f},
        WheelCase{"a tie between the axes counts as vertical", {{-0.5f, -0.5f, false, false, 0, -1}}, 0.0f},
        WheelCase{"smooth movement carries what is left", {smooth (0.05f, 0, 0), smooth (0.05f, 10, 1)}, 0.04f},
        WheelCase{"a large smooth movement makes several steps", {smooth (0.2f, 0, 3)}, 0.02f},
        WheelCase{"smooth movement down", {smooth (-0.05f, 0, 0), smooth (-0.05f, 10, -1)}, -0.04f},
        WheelCase{"reversing drops the remainder", {smooth (0.05f, 0, 0), smooth (-0.08f, 10, -1)}, -0.02f},
        WheelCase{"a pause over half a second drops the remainder", {smooth (0.05f, 0, 0), smooth (0.05f, 501, 0)}, 0.05f},
        WheelCase{"a pause of exactly half a second keeps it", {smooth (0.05f, 0, 0), smooth (0.05f, 500, 1)}, 0.04f},
        WheelCase{"a notch drops the smooth remainder", {smooth (0.05f, 0, 0), notch (0.5f, 10, 1), smooth (0.05f, 20, 0)}, 0.05f},
        WheelCase{"no movement changes nothing, not even the time", {smooth (0.05f, 0, 0), smooth (0.0f, 400, 0), smooth (0.05f, 900, 0)}, 0.05f},
        WheelCase{"an absurd delta stays a bounded number of steps", {notch (3.0e38f, 0, 1000000)}, 0.0f}));
} // namespace
