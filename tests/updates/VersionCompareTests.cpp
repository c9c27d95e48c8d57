/*
 * Checks compareVersions against a table of version pairs, in both argument orders. Each result is
 * reduced to its sign, so only the order counts and the size of the returned number does not.
 */
#include "updates/VersionCompare.h"

#include <gtest/gtest.h>

// Which of two versions is newer, as the update chip decides it.

TEST (VersionCompare, PartsOfDigitsCompareByValueAndOtherPartsAsText)
{
    struct Case
    {
        const char* a;
        const char* b;
        // The sign compareVersions (a, b) should have: 1 when a is the newer, 0 when both are
        // equal, -1 when a is the older.
        int expected;
    };

    const Case cases[] {
        { "0.2.13", "0.2.12", 1 },
        { "0.2.12", "0.2.12", 0 },
        { "0.2.11", "0.2.12", -1 },
        { "0.10", "0.9", 1 },
        { "1", "1.0", 0 },
        { "1", "1.0.0", 0 },
        { "0.2.012", "0.2.12", 0 },
        { "0.2.12b", "0.2.12", 1 },
        { "1.0.0-beta", "1.0.0", 1 },
        { "a.1", "9.1", 1 },
        { " 0.3.0 ", "0.3.0", 0 },
        { "0.3. 1", "0.3.1", 0 },
        { "1..2", "1.0.2", -1 },
        { "1.", "1", -1 },
        { "", "", 0 },
        { "", "0.0.1", -1 },
        { "2", "10", -1 },
        { "12345678901", "12345678900", 1 },
        { "99999999999", "100000000000", -1 },
        { "0.3.0", "0.3.1", -1 },
    };

    for (const auto& c : cases)
    {
        const auto order = quarle::updates::compareVersions (c.a, c.b);
        // (order > 0) - (order < 0) folds any int to -1, 0 or 1; for example, 7 gives 1 - 0 = 1
        // and -3 gives 0 - 1 = -1.
        EXPECT_EQ ((order > 0) - (order < 0), c.expected) << c.a << " against " << c.b;

        // Swapping the arguments must flip the sign, so every row also checks antisymmetry, and an
        // equal pair must give 0 both ways.
        const auto reverse = quarle::updates::compareVersions (c.b, c.a);
        EXPECT_EQ ((reverse > 0) - (reverse < 0), -c.expected) << c.b << " against " << c.a;
    }
}
