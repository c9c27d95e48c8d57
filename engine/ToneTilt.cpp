#include "engine/ToneTilt.h"

#include "engine/OnePole.h"

#include <cmath>

namespace fyrel
{
namespace
{
constexpr double splitHz = 800.0;

// Below this the tilt is inaudible, and skipping it keeps Tone at 0 bit-transparent.
constexpr double flatBelowDb = 0.01;
} // namespace

void ToneTilt::prepare (double sampleRate) noexcept
{
    coef = onePoleCoefficient (splitHz, sampleRate);
    lowpass = 0.0;
}

void ToneTilt::setTone (double toneDb) noexcept
{
    highGain = std::pow (10.0, toneDb / 20.0);
    lowMinusHigh = std::pow (10.0, -toneDb / 20.0) - highGain;
    flat = std::abs (toneDb) < flatBelowDb;
}
} // namespace fyrel
