#include "engine/Shaper.h"

#include "engine/Lanes.h"
#include "engine/OnePole.h"

#if defined (__GNUC__) && ! defined (__clang__) && defined (__x86_64__)
 #define FYREL_SHAPER_HAS_AVX_BUILD 1
 // The shaper's loops are built a second time for AVX below. The compiler warns that functions
 // of this file built without AVX (the shared rational, lambdas, which do not take the target
 // over) would pass a four-lane vector differently; every one of them is inlined and local to
 // this file, so no call ever crosses between the two conventions.
 #pragma GCC diagnostic ignored "-Wpsabi"
#else
 #define FYREL_SHAPER_HAS_AVX_BUILD 0
#endif

#include "engine/TanhApprox.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace fyrel
{
namespace
{
constexpr double lowSplitHz = 90.0;
constexpr double evenBlockerHz = 10.0;

// Most of the low end stays out of the drive, so bass does not pump the saturation.
constexpr double lowRemoved = 0.7;

constexpr double silentShaperGain = 1.0e-9;

// The two channels run side by side as the two lanes of one vector. A mono block runs a silent
// second lane that is never stored.
using FloatLanes = float __attribute__ ((vector_size (8)));

// Two consecutive samples of both channels, for the steps that carry nothing from sample to
// sample: left, right, then the next sample's left and right.
using Quad = double __attribute__ ((vector_size (32)));


namespace portable
{
constexpr bool twoSamplesAtOnce = false;
#include "engine/ShaperKernel.h"
} // namespace portable

#if FYREL_SHAPER_HAS_AVX_BUILD
 #pragma GCC push_options
 #pragma GCC target ("avx")
namespace avx
{
constexpr bool twoSamplesAtOnce = true;
#include "engine/ShaperKernel.h"
} // namespace avx
 #pragma GCC pop_options

#endif
} // namespace

// Worked out once when the plug-in loads, before any audio runs, so the audio thread only reads it.
bool shaperRunsAvx = []
{
   #if FYREL_SHAPER_HAS_AVX_BUILD
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
   #else
    return false;
   #endif
}();

void ShaperState::prepare (double oversampledRate) noexcept
{
    lowCoef = onePoleCoefficient (lowSplitHz, oversampledRate);
    evenCoef = onePoleCoefficient (evenBlockerHz, oversampledRate);
    clear();
}

void shapeResidual (ShaperState& leftState, ShaperState& rightState, float* left, float* right,
                    int numSamples, const ElementParams* params, int osOrder) noexcept
{
   #if FYREL_SHAPER_HAS_AVX_BUILD
    if (shaperRunsAvx)
    {
        if (right != nullptr)
            avx::shapeAtOrder<true> (leftState, rightState, left, right, numSamples, params, osOrder);
        else
            avx::shapeAtOrder<false> (leftState, rightState, left, right, numSamples, params, osOrder);

        return;
    }
   #endif

    if (right != nullptr)
        portable::shapeAtOrder<true> (leftState, rightState, left, right, numSamples, params, osOrder);
    else
        portable::shapeAtOrder<false> (leftState, rightState, left, right, numSamples, params, osOrder);
}
} // namespace fyrel
