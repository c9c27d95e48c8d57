#include "engine/Shaper.h"

#include "engine/OnePole.h"
#include "engine/TanhApprox.h"

#include <algorithm>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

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

using LaneMask = decltype (Lanes {} > Lanes {});

bool anyLane (LaneMask mask) noexcept
{
   #if defined (__SSE2__)
    return _mm_movemask_pd (reinterpret_cast<__m128d> (mask)) != 0;
   #else
    return (mask[0] | mask[1]) != 0;
   #endif
}

Lanes tanhApproxLanes (Lanes a) noexcept
{
    const auto rational = tanhRational (a, [] (double c) { return both (c); });

    // Almost every sample stays inside the knee, so the clamp is only worked out when a lane
    // has left it.
    if (__builtin_expect (! anyLane ((a > tanhApproxKnee) | (a < -tanhApproxKnee)), 1))
        return rational;

    const auto limit = both (tanhApproxLimit);
    return a > tanhApproxKnee ? limit : (a < -tanhApproxKnee ? -limit : rational);
}

// Each oversampled sample is shaped in two halves. The first carries only the 90 Hz state from
// sample to sample and does the costly part (the rational with its division); the second
// carries the even-term and residual states. One loop runs the first half some samples ahead of
// the second, so the three short chains from sample to sample run side by side while the long
// path through the division has time to finish; a single straight pass would wait on that whole
// path at every sample. Every value is still the same operations in the same order, so the
// residual is bit for bit the same.
constexpr int lookAhead = 16;

/** A record's settings for the first half, spread over both lanes once per record. */
struct FirstHalfSettings
{
    bool silent = true;
    Lanes drive {}, odd {};

    explicit FirstHalfSettings (const ElementParams& p) noexcept
        : silent (p.shaperGain <= silentShaperGain),
          drive (both (p.shaperGain * p.transientGain)),
          odd (both (p.oddAmount))
    {
    }
};

/** A record's settings for the second half, spread over both lanes once per record. */
struct SecondHalfSettings
{
    bool silent = true;
    bool secondStage = false;
    Lanes evenWeight {}, residualCoef {};
    Lanes stageGain {}, bias {}, stageBlend {}, stageBias {}, stageNorm {};

    explicit SecondHalfSettings (const ElementParams& p) noexcept
        : silent (p.shaperGain <= silentShaperGain),
          secondStage (p.stageBlend > 0.0),
          evenWeight (both (p.evenAmount * p.levelScale)),
          residualCoef (both (p.residualCoef)),
          stageGain (both (p.stageGain)),
          bias (both (p.levelScale * p.biasAmount)),
          stageBlend (both (p.stageBlend)),
          stageBias (both (p.stageBias)),
          stageNorm (both (p.stageNorm))
    {
    }
};

template <bool stereo>
void shapeLanes (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                 int numSamples, const ElementParams* params, int osOrder) noexcept
{
    const auto lowCoef = lanes (leftState.lowCoef, rightState.lowCoef);
    const auto evenCoef = lanes (leftState.evenCoef, rightState.evenCoef);
    auto low = lanes (leftState.lowState, rightState.lowState);
    auto even = lanes (leftState.evenState, rightState.evenState);
    auto residual = lanes (leftState.residualState, rightState.residualState);

    // What the first half leaves for the second: the input, the input with the odd term added,
    // and the even-order term before its DC blocker.
    Lanes inputs[lookAhead];
    Lanes withOdd[lookAhead];
    Lanes evenTerm[lookAhead];

    const auto recordMask = (1 << osOrder) - 1;
    FirstHalfSettings first (params[0]);
    SecondHalfSettings second (params[0]);

    const auto firstHalf = [&] (int j)
    {
        if ((j & recordMask) == 0)
            first = FirstHalfSettings (params[j >> osOrder]);

        const auto x = lanes (static_cast<double> (left[j]), stereo ? static_cast<double> (right[j]) : 0.0);
        inputs[j % lookAhead] = x;
        low += (x - low) * lowCoef;

        if (first.silent)
            return;

        const auto u = x - lowRemoved * low;
        const auto a = first.drive * u;
        const auto t = tanhApproxLanes (a);

        withOdd[j % lookAhead] = x + first.odd * (t - a);
        evenTerm[j % lookAhead] = a * t;
    };

    const auto secondHalf = [&] (int j)
    {
        if ((j & recordMask) == 0)
            second = SecondHalfSettings (params[j >> osOrder]);

        if (second.silent)
        {
            even += (0.0 - even) * evenCoef;
            residual = lanes (0.0, 0.0);
        }
        else
        {
            const auto e = evenTerm[j % lookAhead];
            even += (e - even) * evenCoef;
            auto y = withOdd[j % lookAhead] + second.evenWeight * (e - even);

            if (second.secondStage)
            {
                const auto v = second.stageGain * y + second.bias;
                y += second.stageBlend * ((tanhApproxLanes (v) - second.stageBias) * second.stageNorm - y);
            }

            residual += ((y - inputs[j % lookAhead]) - residual) * second.residualCoef;
        }

        const auto narrowed = __builtin_convertvector (residual, FloatLanes);
        left[j] = narrowed[0];

        if constexpr (stereo)
            right[j] = narrowed[1];
    };

    const auto ahead = std::min (lookAhead, numSamples);
    int j = 0;

    for (; j < ahead; ++j)
        firstHalf (j);

    // Sample j's slots are read before sample j + lookAhead takes them over.
    for (j = 0; j + lookAhead < numSamples; ++j)
    {
        secondHalf (j);
        firstHalf (j + lookAhead);
    }

    for (; j < numSamples; ++j)
        secondHalf (j);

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
        shapeLanes<true> (leftState, rightState, left, right, numSamples, params, osOrder);
    else
        shapeLanes<false> (leftState, rightState, left, right, numSamples, params, osOrder);
}
} // namespace fyrel
