#pragma once

#include "engine/ElementParams.h"

namespace fyrel
{
/** One channel's filters inside the oversampled shaper. */
struct ShaperState
{
    double lowCoef = 0.0;  // 90 Hz one-pole: the low end is kept out of the drive
    double evenCoef = 0.0; // 10 Hz one-pole: the even term's DC is taken out again
    double lowState = 0.0;
    double evenState = 0.0;
    double residualState = 0.0;

    /** Sets the coefficients for the oversampled rate and clears the states. */
    void prepare (double oversampledRate) noexcept;

    void clear() noexcept { lowState = evenState = residualState = 0.0; }
};

/** Whether the shaper runs its AVX build, which this processor supports: the same bits as the
    portable build, sooner. Tests turn it off to check exactly that; change it only while no
    audio runs. */
extern bool shaperRunsAvx;

/** Replaces oversampled input samples with the saturation residual (what the shaper adds,
    low-passed), for one channel (right == nullptr) or two, each with its own state.
    params holds one record per base-rate sample; each serves 1 << osOrder consecutive
    oversampled samples, and numSamples is a whole number of records. */
void shapeResidual (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                    int numSamples, const ElementParams* params, int osOrder) noexcept;
} // namespace fyrel
