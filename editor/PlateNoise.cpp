/*
 * One-dimensional value noise for the plate's grain: a hash of each integer index gives a lattice
 * value, and grainNoise blends the two neighbours with a smoothstep.
 */
#include "editor/PlateNoise.h"

#include <cmath>

namespace fyrel::hw::detail
{
float grainLattice (juce::int64 index, juce::uint64 seed) noexcept
{
    auto h = (juce::uint64) index * 374761393ULL + seed;
    h ^= h >> 13;
    h *= 15834977ULL;
    // Sixteen hash bits map linearly onto [−1, 1]: 0 gives −1 and 65535 gives 1.
    return (float) ((h >> 8) & 0xFFFFULL) / 65535.0f * 2.0f - 1.0f;
}

float grainNoise (float x, juce::uint64 seed) noexcept
{
    const auto cell = std::floor (x);
    const auto index = (juce::int64) cell;
    const auto t = x - cell;
    const auto a = grainLattice (index, seed);
    const auto b = grainLattice (index + 1, seed);
    return a + (b - a) * t * t * (3.0f - 2.0f * t);
}
} // namespace fyrel::hw::detail
