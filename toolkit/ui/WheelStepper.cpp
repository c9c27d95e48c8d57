#include "toolkit/ui/WheelStepper.h"

#include <cmath>

namespace kivo4::ui
{
namespace
{
// One trackpad step per this much smooth movement, one wheel step per this much notched
// movement; a notch of any size makes at least one step.
constexpr float smoothUnit = 0.06f;
constexpr float notchUnit = 0.42f;
constexpr juce::int64 remainderLifetimeMs = 500;

// A wheel event never makes more steps than this. Real devices stay far below it; it keeps a
// corrupt delta from overflowing the conversion to a whole number.
constexpr float mostSteps = 1000000.0f;

int wholeSteps (float steps)
{
    return static_cast<int> (juce::jlimit (-mostSteps, mostSteps, steps));
}
} // namespace

int WheelStepper::step (const juce::MouseWheelDetails& wheel, juce::Time eventTime)
{
    auto movement = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;

    if (wheel.isReversed)
        movement = -movement;

    if (movement == 0.0f || ! std::isfinite (movement))
        return 0;

    const auto now = eventTime.toMilliseconds();

    if (now - lastMs > remainderLifetimeMs)
        acc = 0.0f;

    lastMs = now;

    if (wheel.isSmooth)
    {
        if ((acc > 0.0f && movement < 0.0f) || (acc < 0.0f && movement > 0.0f))
            acc = 0.0f;

        const auto total = movement + acc;
        const auto steps = wholeSteps (std::trunc (total / smoothUnit));
        acc = total - static_cast<float> (steps) * smoothUnit;
        return steps;
    }

    acc = 0.0f;
    const auto notches = std::max (1, wholeSteps (std::round (std::abs (movement) / notchUnit)));
    return movement > 0.0f ? notches : -notches;
}
} // namespace kivo4::ui
