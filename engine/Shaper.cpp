#include "engine/Shaper.h"

#include "engine/OnePole.h"
#include "engine/TanhApprox.h"

#include <algorithm>

namespace fyrel
{
namespace
{
constexpr double lowSplitHz = 90.0;
constexpr double evenBlockerHz = 10.0;

// Most of the low end stays out of the drive, so bass does not pump the saturation.
constexpr double lowRemoved = 0.7;

constexpr double silentShaperGain = 1.0e-9;

// The two channels share every setting, so they run side by side as the two lanes of one
// vector: half the instructions, and lane by lane the very same IEEE operations as one channel
// alone. A mono block runs a silent second lane that is never stored.
using Lanes = double __attribute__ ((vector_size (16)));
using FloatLanes = float __attribute__ ((vector_size (8)));

constexpr Lanes lanes (double left, double right) noexcept { return Lanes { left, right }; }
constexpr Lanes both (double value) noexcept { return lanes (value, value); }

/** Narrows one sample of both lanes into the channels; a mono block drops the second lane. */
void store (Lanes value, float* left, float* right, int index) noexcept
{
    const auto narrowed = __builtin_convertvector (value, FloatLanes);
    left[index] = narrowed[0];

    if (right != nullptr)
        right[index] = narrowed[1];
}

/** tanhApprox on both lanes, without a branch: the rational is worked out everywhere and the
    lanes beyond the knee take the limit instead, the same values the scalar form returns. */
Lanes tanhApproxLanes (Lanes a) noexcept
{
    const auto rational = tanhRational (a, [] (double c) { return both (c); });
    const auto limit = both (tanhApproxLimit);
    return a > tanhApproxKnee ? limit : (a < -tanhApproxKnee ? -limit : rational);
}

// Each oversampled sample is shaped in three steps: the first carries the 90 Hz state from
// sample to sample; the second does the costly part (the rational with its division), which
// depends on nothing from the neighbouring samples; the third carries the even-term and residual
// states. One loop runs the first step some samples ahead of the second and the second ahead of
// the third, so the three short chains from sample to sample and the long path through the
// division all run side by side; a single straight pass would wait on that whole path at every
// sample. Every value is still the same operations in the same order, so the residual is bit
// for bit the same.
constexpr int lookAhead = 16;  // samples between one step and the next
constexpr int ringLength = 64; // more than two look-aheads and one record
constexpr int ringMask = ringLength - 1;

bool isSilent (const ElementParams& p) noexcept { return p.shaperGain <= silentShaperGain; }

template <bool stereo, int osOrder>
void shapeLanes (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                 int numSamples, const ElementParams* params) noexcept
{
    constexpr int perRecord = 1 << osOrder;
    constexpr int distance = lookAhead >> osOrder; // in records
    const auto numRecords = numSamples >> osOrder;

    const auto lowCoef = lanes (leftState.lowCoef, rightState.lowCoef);
    const auto evenCoef = lanes (leftState.evenCoef, rightState.evenCoef);
    auto low = lanes (leftState.lowState, rightState.lowState);
    auto even = lanes (leftState.evenState, rightState.evenState);
    auto residual = lanes (leftState.residualState, rightState.residualState);

    // What one step leaves for the next, by sample modulo the ring: the input, the 90 Hz state
    // after the sample, the input with the odd term added, and the even-order term before its
    // DC blocker.
    Lanes inputs[ringLength];
    Lanes lows[ringLength];
    Lanes withOdd[ringLength];
    Lanes evenTerm[ringLength];

    float* const rightOrNull = stereo ? right : nullptr;

    const auto carryLow = [&] (int record)
    {
        for (int k = record * perRecord; k < (record + 1) * perRecord; ++k)
        {
            const auto x = lanes (static_cast<double> (left[k]), stereo ? static_cast<double> (right[k]) : 0.0);
            inputs[k & ringMask] = x;
            low += (x - low) * lowCoef;
            lows[k & ringMask] = low;
        }
    };

    const auto shape = [&] (int record)
    {
        const auto& p = params[record];

        if (isSilent (p))
            return;

        const auto drive = both (p.shaperGain * p.transientGain);
        const auto odd = both (p.oddAmount);

        for (int k = record * perRecord; k < (record + 1) * perRecord; ++k)
        {
            const auto x = inputs[k & ringMask];
            const auto u = x - lowRemoved * lows[k & ringMask];
            const auto a = drive * u;
            const auto t = tanhApproxLanes (a);

            withOdd[k & ringMask] = x + odd * (t - a);
            evenTerm[k & ringMask] = a * t;
        }
    };

    const auto carryResidual = [&] (int record)
    {
        const auto& p = params[record];
        const auto first = record * perRecord;

        if (isSilent (p))
        {
            for (int k = first; k < first + perRecord; ++k)
            {
                even += (0.0 - even) * evenCoef;
                residual = lanes (0.0, 0.0);
                store (residual, left, rightOrNull, k);
            }

            return;
        }

        const auto evenWeight = both (p.evenAmount * p.levelScale);
        const auto residualCoef = both (p.residualCoef);

        if (p.stageBlend > 0.0)
        {
            const auto stageGain = both (p.stageGain);
            const auto bias = both (p.levelScale * p.biasAmount);
            const auto stageBlend = both (p.stageBlend);
            const auto stageBias = both (p.stageBias);
            const auto stageNorm = both (p.stageNorm);

            for (int k = first; k < first + perRecord; ++k)
            {
                const auto e = evenTerm[k & ringMask];
                even += (e - even) * evenCoef;
                auto y = withOdd[k & ringMask] + evenWeight * (e - even);
                const auto v = stageGain * y + bias;
                y += stageBlend * ((tanhApproxLanes (v) - stageBias) * stageNorm - y);
                residual += ((y - inputs[k & ringMask]) - residual) * residualCoef;
                store (residual, left, rightOrNull, k);
            }
        }
        else
        {
            for (int k = first; k < first + perRecord; ++k)
            {
                const auto e = evenTerm[k & ringMask];
                even += (e - even) * evenCoef;
                const auto y = withOdd[k & ringMask] + evenWeight * (e - even);
                residual += ((y - inputs[k & ringMask]) - residual) * residualCoef;
                store (residual, left, rightOrNull, k);
            }
        }
    };

    // A record's input is read two look-aheads before its residual is stored over it.
    for (int record = -2 * distance; record < numRecords; ++record)
    {
        if (record + 2 * distance < numRecords)
            carryLow (record + 2 * distance);

        if (record + distance >= 0 && record + distance < numRecords)
            shape (record + distance);

        if (record >= 0)
            carryResidual (record);
    }

    leftState.lowState = low[0];
    leftState.evenState = even[0];
    leftState.residualState = residual[0];

    if constexpr (stereo)
    {
        rightState.lowState = low[1];
        rightState.evenState = even[1];
        rightState.residualState = residual[1];
    }
}

template <bool stereo>
void shapeAtOrder (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                   int numSamples, const ElementParams* params, int osOrder) noexcept
{
    switch (osOrder)
    {
        case 0: shapeLanes<stereo, 0> (leftState, rightState, left, right, numSamples, params); break;
        case 1: shapeLanes<stereo, 1> (leftState, rightState, left, right, numSamples, params); break;
        default: shapeLanes<stereo, 2> (leftState, rightState, left, right, numSamples, params); break;
    }
}
} // namespace

void ShaperState::prepare (double oversampledRate) noexcept
{
    lowCoef = onePoleCoefficient (lowSplitHz, oversampledRate);
    evenCoef = onePoleCoefficient (evenBlockerHz, oversampledRate);
    clear();
}

void shapeResidual (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                    int numSamples, const ElementParams* params, int osOrder) noexcept
{
    if (right != nullptr)
        shapeAtOrder<true> (leftState, rightState, left, right, numSamples, params, osOrder);
    else
        shapeAtOrder<false> (leftState, rightState, left, right, numSamples, params, osOrder);
}
} // namespace fyrel
