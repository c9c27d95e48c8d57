#pragma once

namespace fyrel
{
/** The shaper's settings for one base-rate sample. The first seven fields follow from the
    smoothed drive alone; the last four follow the signal and are set on every sample. */
struct ElementParams
{
    double shaperGain = 0.0;   // into the first stage; 1e-9 or less silences the residual
    double evenAmount = 0.0;   // weight of the even-order term
    double oddAmount = 0.0;    // weight of the odd-order term
    double stageBlend = 0.0;   // toward the biased second stage, from 55 % drive up
    double stageGain = 1.0;    // into the second stage
    double biasAmount = 0.0;   // second-stage bias, scaled by levelScale
    double residualCoef = 1.0; // one-pole low-pass of the residual
    double transientGain = 1.0;
    double levelScale = 1.0;
    double stageBias = 0.0;    // second-stage output at zero input, removed again
    double stageNorm = 1.0;    // gives the second stage a slope of 1 at zero input

    /** A record whose drive fields are set for a drive fraction at an oversampled rate, the
        signal-dependent fields at their defaults. */
    static ElementParams forDrive (double drive, double oversampledRate) noexcept;
};
} // namespace fyrel
