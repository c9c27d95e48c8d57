#pragma once

namespace fyrel
{
/** The matched pair of first-order shelves around the shaper: pre-emphasis tilts the top octaves
    down before saturation, so the highs distort less, and de-emphasis, its exact inverse, puts
    them back on the residual. */
struct EmphasisFilters
{
    double preB0 = 1.0, preB1 = 0.0, preA1 = 0.0;
    double postB0 = 1.0, postB1 = 0.0, postA1 = 0.0;
    double preState = 0.0;
    double postState = 0.0;

    void design (double sampleRate) noexcept;

    double preEmphasis (double x) noexcept { return runFirstOrder (preB0, preB1, preA1, preState, x); }
    double deEmphasis (double x) noexcept { return runFirstOrder (postB0, postB1, postA1, postState, x); }

    void clear() noexcept { preState = postState = 0.0; }

    /** One sample through a first-order section, for a double or for lanes of them. */
    template <typename Value, typename Coefficient>
    static Value runFirstOrder (Coefficient b0, Coefficient b1, Coefficient a1, Value& state, Value x) noexcept
    {
        const auto y = b0 * x + state;
        state = b1 * x - a1 * y;
        return y;
    }
};
} // namespace fyrel
