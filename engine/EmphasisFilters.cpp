#include "engine/EmphasisFilters.h"

#include <juce_core/juce_core.h>

namespace fyrel
{
namespace
{
// Bilinear transform of an analog shelf, deliberately not pre-warped: the curve near Nyquist
// is part of the sound.
constexpr double shelfPoleHz = 3000.0;
constexpr double shelfZeroHz = 7500.0;
} // namespace

void EmphasisFilters::design (double sampleRate) noexcept
{
    const auto m = 2.0 * sampleRate / (juce::MathConstants<double>::twoPi * shelfPoleHz);
    const auto k = 2.0 * sampleRate / (juce::MathConstants<double>::twoPi * shelfZeroHz);

    preB0 = (1.0 + k) / (1.0 + m);
    preB1 = (1.0 - k) / (1.0 + m);
    preA1 = (1.0 - m) / (1.0 + m);

    postB0 = (1.0 + m) / (1.0 + k);
    postB1 = (1.0 - m) / (1.0 + k);
    postA1 = (1.0 - k) / (1.0 + k);
}
} // namespace fyrel
