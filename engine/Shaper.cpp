#include "engine/Shaper.h"

#include "engine/OnePole.h"
#include "engine/TanhApprox.h"

namespace fyrel
{
namespace
{
constexpr double lowSplitHz = 90.0;
constexpr double evenBlockerHz = 10.0;

// Most of the low end stays out of the drive, so bass does not pump the saturation.
constexpr double lowRemoved = 0.7;

constexpr double silentShaperGain = 1.0e-9;
} // namespace

void ShaperState::prepare (double oversampledRate) noexcept
{
    lowCoef = onePoleCoefficient (lowSplitHz, oversampledRate);
    evenCoef = onePoleCoefficient (evenBlockerHz, oversampledRate);
    clear();
}

void shapeResidual (ShaperState& state, float* samples, int numSamples, const ElementParams* params, int osOrder) noexcept
{
    for (int j = 0; j < numSamples; ++j)
    {
        const auto& p = params[j >> osOrder];
        const auto x = static_cast<double> (samples[j]);

        state.lowState += (x - state.lowState) * state.lowCoef;

        if (p.shaperGain <= silentShaperGain)
        {
            state.evenState += (0.0 - state.evenState) * state.evenCoef;
            state.residualState = 0.0;
            samples[j] = 0.0f;
            continue;
        }

        const auto u = x - lowRemoved * state.lowState;
        const auto a = p.shaperGain * p.transientGain * u;
        const auto t = tanhApprox (a);

        const auto e = a * t;
        state.evenState += (e - state.evenState) * state.evenCoef;
        auto y = x + p.oddAmount * (t - a) + p.evenAmount * p.levelScale * (e - state.evenState);

        if (p.stageBlend > 0.0)
        {
            const auto v = p.stageGain * y + p.levelScale * p.biasAmount;
            y += p.stageBlend * ((tanhApprox (v) - p.stageBias) * p.stageNorm - y);
        }

        state.residualState += ((y - x) - state.residualState) * p.residualCoef;
        samples[j] = static_cast<float> (state.residualState);
    }
}
} // namespace fyrel
