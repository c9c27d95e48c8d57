#include "engine/KWeighting.h"

#include <cmath>

namespace fyrel
{
namespace
{
// The analog prototype of the loudness pre-filter. Each corner is kept as π·f0, so the
// rate-dependent warp is a single tan of a quotient.
constexpr double shelfPiF0 = 5284.078578647624; // π · 1681.974450955533 Hz
constexpr double shelfQ = 0.7071752369554196;
constexpr double shelfVh = 1.5848647011308556;
constexpr double shelfVb = 1.2587209302325617;

constexpr double highpassPiF0 = 119.8061151453059; // π · 38.13547087602444 Hz
constexpr double highpassQ = 0.5003270373238773;
} // namespace

void KWeighting::design (double sampleRate) noexcept
{
    {
        const auto k = std::tan (shelfPiF0 / sampleRate);
        const auto kOverQ = k / shelfQ;
        const auto kSquared = k * k;
        const auto a0 = 1.0 + kOverQ + kSquared;

        shelf.b0 = (shelfVh + shelfVb * kOverQ + kSquared) / a0;
        shelf.b1 = 2.0 * (kSquared - shelfVh) / a0;
        shelf.b2 = (shelfVh - shelfVb * kOverQ + kSquared) / a0;
        shelf.a1 = 2.0 * (kSquared - 1.0) / a0;
        shelf.a2 = (1.0 - kOverQ + kSquared) / a0;
    }

    {
        const auto k = std::tan (highpassPiF0 / sampleRate);
        const auto kOverQ = k / highpassQ;
        const auto kSquared = k * k;
        const auto a0 = 1.0 + kOverQ + kSquared;

        // The numerator stays unnormalised: the measurement only needs the shape, and the
        // published tables are written this way.
        highpass.b0 = 1.0;
        highpass.b1 = -2.0;
        highpass.b2 = 1.0;
        highpass.a1 = 2.0 * (kSquared - 1.0) / a0;
        highpass.a2 = (1.0 - kOverQ + kSquared) / a0;
    }
}
} // namespace fyrel
