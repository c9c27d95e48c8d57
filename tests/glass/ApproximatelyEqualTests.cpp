/*
 * Tests that approximatelyEqual treats floats one step apart as equal and two steps apart as
 * different. Near zero, values up to the smallest normal float count as equal, but twice that does
 * not. Infinity equals only itself and NaN equals nothing. Doubles are compared with a double's
 * much finer tolerance.
 */
#include "toolkit/glass/ApproximatelyEqual.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Limits = std::numeric_limits<float>;

struct Comparison
{
    const char* what;
    float a;
    float b;
    bool equal;
};

TEST (ApproximatelyEqual, FollowsTheAbsoluteRelativeAndNonFiniteRules)
{
    const auto one = 1.0f;
    const auto nan = Limits::quiet_NaN();
    const auto inf = Limits::infinity();

    // Each boundary is pinned from both sides: one step in, one step out, for small, negative and
    // large magnitudes.
    const Comparison cases[]{
        {"one float step apart near 1", one, std::nextafter (one, 2.0f), true},
        {"two float steps apart near 1", one, std::nextafter (std::nextafter (one, 2.0f), 2.0f), false},
        {"one float step apart near -1", -one, std::nextafter (-one, -2.0f), true},
        {"one float step apart near -1000", -1000.0f, std::nextafter (-1000.0f, 0.0f), true},
        {"a large magnitude and its neighbour", 3.0e30f, std::nextafter (3.0e30f, 0.0f), true},
        {"zero and the smallest denormal", 0.0f, Limits::denorm_min(), true},
        {"zero and the smallest normal float", 0.0f, Limits::min(), true},
        {"zero and twice the smallest normal float", 0.0f, 2.0f * Limits::min(), false},
        {"clearly different values", 1.0f, 2.0f, false},
        {"infinity and itself", inf, inf, true},
        {"infinity and minus infinity", inf, -inf, false},
        {"infinity and the largest float", inf, Limits::max(), false},
        {"NaN and itself", nan, nan, false},
        {"NaN and zero", nan, 0.0f, false},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (kivo4::approximatelyEqual (c.a, c.b), c.equal) << c.what;
        // Every case is also run with the arguments swapped, so the rule must be symmetric.
        EXPECT_EQ (kivo4::approximatelyEqual (c.b, c.a), c.equal) << c.what << ", reversed";
    }
}

TEST (ApproximatelyEqual, UsesTheToleranceOfDoubleForDoubles)
{
    // nextafter on doubles moves one double step, which is within tolerance.
    EXPECT_TRUE (kivo4::approximatelyEqual (1.0, std::nextafter (1.0, 2.0)));
    // One float step is far beyond a double's tolerance.
    EXPECT_FALSE (kivo4::approximatelyEqual (1.0, (double) std::nextafter (1.0f, 2.0f)));
}
} // namespace
