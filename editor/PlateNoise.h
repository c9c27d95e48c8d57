#pragma once

#include <juce_core/juce_core.h>

namespace fyrel::hw::detail
{
/** The lattice value of the plate's grain noise at an integer index, in [−1, 1]. */
float grainLattice (juce::int64 index, juce::uint64 seed) noexcept;

/** Smooth value noise along one axis: the lattice values blended with a smoothstep. */
float grainNoise (float x, juce::uint64 seed) noexcept;
} // namespace fyrel::hw::detail
