/*
 * Checks stepOnGrid, which moves a value one coarse or fine step along a grid described by a
 * FeelSpec and keeps the result within the range. Mode 1 is a linear grid counted from the origin
 * in the parameter's units, mode 0 steps in fractions of the range's travel, and mode 2 multiplies
 * by a ratio. Any other mode leaves the value unmoved but still clamps it. A value off the grid
 * first goes to the nearest grid point in the step's direction; only a value already on the grid
 * moves a whole step.
 */
#include "toolkit/ui/StepOnGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{
using kivo4::ui::FeelSpec;

// Puts the coarse step first and the fine step second; the fine flag picks between them.
FeelSpec grid (int mode, double coarse, double fine, double origin = 0.0)
{
    FeelSpec spec;
    spec.mode = mode;
    spec.steps = {coarse, fine};
    spec.origin = origin;
    return spec;
}

struct GridCase
{
    const char* what;
    FeelSpec spec;
    double value;
    int direction;
    bool fine;
    double rangeStart;
    double rangeEnd;
    double expected;
};

// Lets gtest name each case by its description.
std::ostream& operator<< (std::ostream& os, const GridCase& c)
{
    return os << c.what;
}

class StepOnGridTest : public ::testing::TestWithParam<GridCase>
{
};

TEST_P (StepOnGridTest, MovesOneStepOnTheGridOrToTheNextGridPoint)
{
    const auto& c = GetParam();
    // Steps of zero or less, and ratios of one or less, leave the value as it is.
    const auto result = kivo4::ui::stepOnGrid (c.value, c.direction, c.spec, c.fine, c.rangeStart, c.rangeEnd);
    // The 1e-9 tolerance absorbs rounding in the grid arithmetic but would still catch a wrong
    // grid point.
    EXPECT_NEAR (result, c.expected, 1e-9) << c.what;
}

// With step 0.5, 0.3 goes up to 0.5 or down to 0.0. A point counts as reached within a thousandth
// of a step, 0.0005, so 0.5004 down moves a whole step to 0.0, while 0.5006 down only falls back
// to 0.5. Fractions scale by the travel: 0.05 of 0 to 100 is 5, and 0.25 of -6 to 6 is 3. For
// ratios, values at or below zero count as a millionth, so with ratio 2, zero goes up to 2^-19,
// the first power above that, and -5 goes down to 2^-20.
INSTANTIATE_TEST_SUITE_P (
    Cases, StepOnGridTest,
    ::testing::Values (
        // Linear grid in the parameter's units (the window's dB and percentage knobs).
        GridCase{"off the grid up goes to the next point", grid (1, 0.5, 0.1), 0.3, +1, false, -6, 6, 0.5},
        GridCase{"off the grid down goes to the previous point", grid (1, 0.5, 0.1), 0.3, -1, false, -6, 6, 0.0},
        GridCase{"on the grid moves a whole step", grid (1, 0.5, 0.1), 0.5, +1, false, -6, 6, 1.0},
        GridCase{"a thousandth of a step above a point counts as on it", grid (1, 0.5, 0.1), 0.5004, -1, false, -6, 6, 0.0},
        GridCase{"a thousandth of a step below a point counts as on it", grid (1, 0.5, 0.1), 0.4996, +1, false, -6, 6, 1.0},
        GridCase{"beyond that tolerance the value is off the grid", grid (1, 0.5, 0.1), 0.5006, -1, false, -6, 6, 0.5},
        GridCase{"fine uses the second step", grid (1, 5, 1), 20, +1, true, 0, 100, 21},
        GridCase{"float noise in the value still moves one fine step", grid (1, 0.5, 0.1), 0.30000001192092896, +1, true, -6, 6, 0.4},
        GridCase{"the grid starts at the origin", grid (1, 0.5, 0.1, 0.25), 0.25, +1, false, -6, 6, 0.75},
        GridCase{"clamped to the end of the range", grid (1, 0.5, 0.1), 5.8, +1, false, -6, 6, 6.0},
        GridCase{"clamped to the start of the range", grid (1, 0.5, 0.1), -5.9, -1, false, -6, 6, -6.0},
        GridCase{"a range given backwards is the same range", grid (1, 0.5, 0.1), 5.8, +1, false, 6, -6, 6.0},
        GridCase{"a zero step leaves the value", grid (1, 0.0, 0.0), 0.3, +1, false, -6, 6, 0.3},
        GridCase{"a negative step leaves the value", grid (1, -0.5, -0.1), 0.3, +1, false, -6, 6, 0.3},

        // Fractions of the travel.
        GridCase{"fractions: on the grid", grid (0, 0.05, 0.01), 20, +1, false, 0, 100, 25},
        GridCase{"fractions: off the grid up", grid (0, 0.05, 0.01), 22, +1, false, 0, 100, 25},
        GridCase{"fractions: off the grid down", grid (0, 0.05, 0.01), 22, -1, false, 0, 100, 20},
        GridCase{"fractions: measured from the range start", grid (0, 0.25, 0.01), -6, +1, false, -6, 6, -3},
        GridCase{"fractions: clamped to the whole travel", grid (0, 0.05, 0.01), 98, +1, false, 0, 100, 100},
        GridCase{"fractions: an empty range leaves the value", grid (0, 0.05, 0.01), 3, +1, false, 3, 3, 3},

        // Ratio grid.
        GridCase{"ratio: off the grid goes to the next power", grid (2, 2, 1.5), 3, +1, false, 0, 100, 4},
        GridCase{"ratio: on the grid multiplies", grid (2, 2, 1.5), 4, +1, false, 0, 100, 8},
        GridCase{"ratio: on the grid down divides", grid (2, 2, 1.5), 4, -1, false, 0, 100, 2},
        GridCase{"ratio: the grid runs through a positive origin", grid (2, 2, 1.5, 3), 6, +1, false, 0, 100, 12},
        GridCase{"ratio: zero counts as a millionth", grid (2, 2, 1.5), 0, +1, false, 0, 100, std::pow (2.0, -19.0)},
        GridCase{"ratio: negative values count as a millionth", grid (2, 2, 1.5), -5, -1, false, -10, 100, std::pow (2.0, -20.0)},
        GridCase{"ratio: clamped to the range", grid (2, 2, 1.5), 64, +1, false, 0, 100, 100},
        GridCase{"ratio: a ratio of one leaves the value", grid (2, 1, 1), 4, +1, false, 0, 100, 4},
        GridCase{"ratio: a ratio below one leaves the value", grid (2, 0.5, 0.5), 4, +1, false, 0, 100, 4},

        // Unknown modes never move, but the result still lies in the range.
        GridCase{"unknown mode leaves the value", grid (7, 0.5, 0.1), 0.3, +1, false, -6, 6, 0.3},
        GridCase{"unknown mode still clamps", grid (-1, 0.5, 0.1), 150, +1, false, 0, 100, 100}));
} // namespace
