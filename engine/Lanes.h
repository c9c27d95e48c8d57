#pragma once

namespace fyrel
{
/** Two doubles side by side, one per channel, for filters whose two channels share every
    setting: half the instructions, and lane by lane the very same IEEE operations as each
    channel alone, so the very same bits. */
using Lanes = double __attribute__ ((vector_size (16)));

constexpr Lanes lanes (double left, double right) noexcept { return Lanes { left, right }; }
constexpr Lanes both (double value) noexcept { return lanes (value, value); }
} // namespace fyrel
