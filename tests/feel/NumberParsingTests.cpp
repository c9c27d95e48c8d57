/*
 * Table-driven checks of parseNumberWithSuffix, which reads one finite float from typed text with
 * an optional unit suffix. Each case gives the text, the suffix, and either the expected number or
 * none where the text must be rejected.
 */
#include "toolkit/ui/NumberParsing.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace
{
struct ParseCase
{
    const char* text;
    const char* suffix;
    std::optional<float> expected;
};

// Lets gtest name each parameterised case by its text and suffix when it fails, instead of
// printing raw bytes.
std::ostream& operator<< (std::ostream& os, const ParseCase& c)
{
    return os << "\"" << c.text << "\" with suffix \"" << c.suffix << "\"";
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P (ParseNumberTest, ReadsTheNumberOrNothing)
{
    const auto& c = GetParam();
    const auto result = kivo4::ui::parseNumberWithSuffix (juce::String::fromUTF8 (c.text), c.suffix);

    // Compared first and with ASSERT, so a missing result is never dereferenced below.
    ASSERT_EQ (result.has_value(), c.expected.has_value());

    if (c.expected.has_value())
    {
        EXPECT_FLOAT_EQ (*result, *c.expected);
    }
}

// Whitespace around the number and suffix is ignored, and the suffix matches in any case or may be
// left off. Text after the suffix, or a suffix the caller did not ask for, is rejected. Values
// beyond float range are rejected, as are nan and infinity; 3.5e38 lies above the largest float,
// while the largest float itself parses.
INSTANTIATE_TEST_SUITE_P (
    Cases, ParseNumberTest,
    ::testing::Values (
        ParseCase{"50", "", 50.0f},
        ParseCase{"1e1", "", 10.0f},
        ParseCase{"-3.5", "", -3.5f},
        ParseCase{"  +2.25\t", "", 2.25f},
        ParseCase{" 7 DB ", "dB", 7.0f},
        ParseCase{"-3.5dB", "dB", -3.5f},
        ParseCase{"-3.5 db", "dB", -3.5f},
        ParseCase{"50 %", "%", 50.0f},
        ParseCase{"50%", "%", 50.0f},
        ParseCase{"50", "%", 50.0f},
        ParseCase{"3.4028234663852886e38", "", 3.4028234663852886e38f},
        ParseCase{"7 dB extra", "dB", std::nullopt},
        ParseCase{"50 %", "", std::nullopt},
        ParseCase{"0x", "", std::nullopt},
        ParseCase{"abc", "", std::nullopt},
        ParseCase{"nan", "", std::nullopt},
        ParseCase{"inf", "", std::nullopt},
        ParseCase{"-infinity", "", std::nullopt},
        ParseCase{"", "", std::nullopt},
        ParseCase{"   ", "%", std::nullopt},
        ParseCase{"%", "%", std::nullopt},
        ParseCase{"dB", "dB", std::nullopt},
        ParseCase{"3.5e38", "", std::nullopt},
        ParseCase{"-1e39", "dB", std::nullopt},
        ParseCase{"1e400", "", std::nullopt},
        ParseCase{"5 5", "", std::nullopt}));
} // namespace
