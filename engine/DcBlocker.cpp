#include "engine/DcBlocker.h"

#include "engine/OnePole.h"

namespace fyrel
{
namespace
{
// Far enough below 20 Hz to leave the residual of the lowest bass notes alone (−0.5 dB at
// 20 Hz), high enough to settle within a fraction of a second.
constexpr double cornerHz = 7.0;
} // namespace

void DcBlocker::prepare (double sampleRate) noexcept
{
    coef = onePoleCoefficient (cornerHz, sampleRate);
    lowpass = 0.0;
}
} // namespace fyrel
