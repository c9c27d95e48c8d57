#include "engine/ElementParams.h"

#include "engine/OnePole.h"

namespace fyrel
{
namespace
{
// Below this the drive counts as off, and the shaper produces no residual at all.
constexpr double driveOff = 0.000001;

constexpr double secondStageFromDrive = 0.55;
constexpr double secondStageSpan = 0.45;
constexpr double residualCornerAtNoDriveHz = 18000.0;
constexpr double residualCornerFallHz = 11000.0; // down to 7000 Hz at full drive
} // namespace

ElementParams ElementParams::forDrive (double drive, double oversampledRate) noexcept
{
    ElementParams p;

    if (drive <= driveOff)
        return p;

    const auto d = drive;
    const auto s = juce::jlimit (0.0, 1.0, (d - secondStageFromDrive) / secondStageSpan);
    const auto cornerHz = residualCornerAtNoDriveHz - residualCornerFallHz * d;

    p.shaperGain = 1.5 + 3.5 * d;
    p.evenAmount = 0.055 * d;
    p.oddAmount = 0.14 * d * d;
    p.stageBlend = 0.8 * s * s * (3.0 - 2.0 * s);
    p.stageGain = 1.0 + d;
    p.biasAmount = 0.28 * d;
    p.residualCoef = onePoleCoefficient (cornerHz, oversampledRate);
    return p;
}
} // namespace fyrel
