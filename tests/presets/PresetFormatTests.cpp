/*
 * Tests the line-based preset text format. serialize writes a header, a counted list of parameter
 * lines and a counted list of extras, then an end line that holds a checksum. parse reads that
 * text back against an expected product code. The detail helpers for the checksum, escaping, line
 * splitting and header parsing are tested on their own. Most bad files are made by changing one
 * piece of a valid file and resealing it, so that only the intended fault remains. The code
 * expected from parse is 0 for success, 8 for a damaged file or not a preset, 9 for another
 * product and 10 for a newer version, and the preset is left empty on any refusal.
 */
#include "PresetTestSupport.h"

#include "presets/PresetFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace quarle::presets;
using presetTests::presetText;
using presetTests::productPreset;
using presetTests::replaced;
using presetTests::resealed;

namespace
{
std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

float floatOf (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

// A preset file with the given parameter and extra lines, sealed with a matching checksum.
std::string handWritten (const std::string& parameterLines, const std::string& extraLines)
{
    return resealed ("QUARLE-PRESET 1\nproduct Fyr1\nname Warm\n" + parameterLines + extraLines + "end 0000000000000000\n");
}

// Ids are distinct (id0, id1, …) and the count line matches the number of lines, so the only fault
// left to test is the count limit.
std::string parameterLines (std::size_t count)
{
    std::string lines = "params " + std::to_string (count) + "\n";

    for (std::size_t i = 0; i < count; ++i)
        lines += "p id" + std::to_string (i) + " 3f000000\n";

    return lines;
}

// Keys are distinct (key0, key1, …), so only the extras limit is tested.
std::string extraLines (std::size_t count)
{
    std::string lines = "extras " + std::to_string (count) + "\n";

    for (std::size_t i = 0; i < count; ++i)
        lines += "x key" + std::to_string (i) + " value\n";

    return lines;
}

// Puts a CR before every LF. crLfResealed shows that parse refuses CRLF files even when the
// checksum matches.
std::string withCrLf (const std::string& text)
{
    std::string converted;

    for (const auto c : text)
    {
        if (c == '\n')
            converted += '\r';

        converted += c;
    }

    return converted;
}

// Every field is non-empty, so a test can see that parse empties the preset on failure and
// replaces its contents on success.
Preset filledPreset()
{
    return {"Junk", "Left over", {{"a", 1.0f}}, {{"k", "v"}}};
}

void expectEmpty (const Preset& preset)
{
    EXPECT_TRUE (preset.product.empty());
    EXPECT_TRUE (preset.name.empty());
    EXPECT_TRUE (preset.params.empty());
    EXPECT_TRUE (preset.extras.empty());
}
} // namespace

// The two expected values are fixed. Any change to how the checksum starts or mixes bytes changes
// them and makes existing end lines fail, as wrongChecksum does.
TEST (PresetChecksum, UsesTheLibrarysOwnOffsetBasis)
{
    EXPECT_EQ (detail::checksum (""), 0x14650fb0739d0383ull);
    EXPECT_EQ (detail::checksum ("abc"), 0xe16801510db89efdull);
}

TEST (PresetFormat, WritesThisProductsFileLineByLine)
{
    // Each parameter line holds the id and eight lowercase hex digits of the float's bits. The end
    // line holds sixteen lowercase hex digits, and upper case is refused when reading.
    EXPECT_EQ (presetText (productPreset ("Warm")),
               "QUARLE-PRESET 1\n"
               "product Fyr1\n"
               "name Warm\n"
               "params 4\n"
               "p drive 3f000000\n"
               "p tone 3f000000\n"
               "p mix 3f800000\n"
               "p output 3e800000\n"
               "extras 0\n"
               "end b94cf5f44b9e89b2\n");
}

TEST (PresetFormat, RoundTripKeepsFloatBitsAndExtraBytes)
{
    std::string everyByte;

    for (int b = 0; b < 256; ++b)
        everyByte.push_back (static_cast<char> (b));

    // The product also serves as the expected product for parse. The values include -0, the
    // smallest denormal, one step above 1, the largest float and a punctuation id. The extras hold
    // all 256 byte values, an empty string and spaces at both ends, so escaping must keep each of
    // them.
    const Preset written{"A_b-9", "Tape . Écho", {
                                                     {"zero", 0.0f},
                                                     {"minusZero", -0.0f},
                                                     {"tiniest", std::numeric_limits<float>::denorm_min()},
                                                     {"aboveOne", floatOf (0x3f800001)},
                                                     {"largest", std::numeric_limits<float>::max()},
                                                     {"negative", -1.0e30f},
                                                     {"~!{}", 0.1f},
                                                 },
                         {
                             {"every.byte", everyByte},
                             {"empty", ""},
                             {"spaces_-", "  two  spaces "},
                         }};

    Preset read = filledPreset();
    const auto result = parse (presetText (written), "A_b-9", read);

    ASSERT_EQ (result.code, 0) << result.message;
    EXPECT_TRUE (result.message.empty());
    EXPECT_EQ (read.product, written.product);
    EXPECT_EQ (read.name, written.name);
    ASSERT_EQ (read.params.size(), written.params.size());

    for (std::size_t i = 0; i < written.params.size(); ++i)
    {
        EXPECT_EQ (read.params[i].first, written.params[i].first);
        // Bits are compared rather than floats, because -0.0 == 0.0 would pass a float comparison.
        EXPECT_EQ (bitsOf (read.params[i].second), bitsOf (written.params[i].second)) << written.params[i].first;
    }

    EXPECT_EQ (read.extras, written.extras);
}

// what also becomes the test name through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
struct ReadCase
{
    const char* what;
    std::string text;
    int code;
    const char* message;
};

class PresetReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P (PresetReading, RefusesWithItsCodeAndLeavesThePresetEmpty)
{
    Preset preset = filledPreset();
    // Each refusal must also clear the fields filled in before it, including those refused late,
    // such as a checksum mismatch found after the header and parameters were read.
    const auto result = parse (GetParam().text, "Fyr1", preset);

    EXPECT_EQ (result.code, GetParam().code);
    EXPECT_EQ (result.message, GetParam().message);
    expectEmpty (preset);
}

// The cases below are built from this valid file. Changes to the content are resealed so the
// checksum still fits and the parser itself must catch the fault. wrongChecksum and
// upperCaseChecksum are not resealed, because their fault is the seal.
const auto valid = presetText (productPreset ("Warm"));
constexpr auto damaged = "The preset file is damaged.";
constexpr auto notPreset = "This is not a Quarle preset.";

// The cases pin down these rules. The file ends with exactly one LF after the end line. The
// version has one to six digits: 000002 is newer (10), while 0000001 (seven digits), 0 and an
// empty version are not a preset. Counts are limited to 4096 parameters and 16 extras. NaN and
// infinite values and repeated ids or keys count as damage.
INSTANTIATE_TEST_SUITE_P (
    BadFiles,
    PresetReading,
    testing::Values (
        ReadCase{"crLfLineEnds", withCrLf (valid), 8, damaged},
        ReadCase{"crLfResealed", resealed (withCrLf (valid)), 8, damaged},
        ReadCase{"nulInName", resealed (replaced (valid, "Warm", std::string ("Wa\0rm", 5))), 8, damaged},
        ReadCase{"noLfAfterEndLine", valid.substr (0, valid.size() - 1), 8, damaged},
        ReadCase{"byteAfterEndLine", valid + "x", 8, damaged},
        ReadCase{"lineAfterEndLine", valid + "\n", 8, damaged},
        ReadCase{"wrongChecksum", replaced (valid, "name Warm", "name Worm"), 8, damaged},
        ReadCase{"upperCaseChecksum", replaced (valid, "b94cf5f44b9e89b2", "B94CF5F44B9E89B2"), 8, damaged},
        ReadCase{"version2", resealed (replaced (valid, "PRESET 1", "PRESET 2")), 10, "This preset was saved by a newer version of the plugin."},
        ReadCase{"version000002", resealed (replaced (valid, "PRESET 1", "PRESET 000002")), 10, "This preset was saved by a newer version of the plugin."},
        ReadCase{"version0", resealed (replaced (valid, "PRESET 1", "PRESET 0")), 8, notPreset},
        ReadCase{"noVersion", resealed (replaced (valid, "PRESET 1", "PRESET ")), 8, notPreset},
        ReadCase{"sevenDigitVersion", resealed (replaced (valid, "PRESET 1", "PRESET 0000001")), 8, notPreset},
        ReadCase{"versionWithLetter", resealed (replaced (valid, "PRESET 1", "PRESET 1a")), 8, notPreset},
        ReadCase{"byteOrderMark", resealed ("\xef\xbb\xbf" + valid), 8, notPreset},
        ReadCase{"lowerCaseMagic", resealed (replaced (valid, "QUARLE", "quarle")), 8, notPreset},
        ReadCase{"empty", "", 8, notPreset},
        ReadCase{"firstLineWithoutLf", "QUARLE-PRESET 1", 8, notPreset},
        ReadCase{"otherProduct", resealed (replaced (valid, "Fyr1", "Fyr2")), 9, "This preset belongs to a different plugin."},
        ReadCase{"productWithSpace", resealed (replaced (valid, "Fyr1", "Fy r1")), 8, damaged},
        ReadCase{"productTooLong", resealed (replaced (valid, "Fyr1", "Fyr1Fyr1Fyr1Fyr1X")), 8, damaged},
        ReadCase{"untrimmedName", resealed (replaced (valid, "name Warm", "name  Warm")), 8, damaged},
        ReadCase{"emptyName", resealed (replaced (valid, "name Warm", "name ")), 8, damaged},
        ReadCase{"upperCaseHexValue", resealed (replaced (valid, "3f800000", "3F800000")), 8, damaged},
        ReadCase{"nanValue", resealed (replaced (valid, "3f800000", "7fc00000")), 8, damaged},
        ReadCase{"infiniteValue", resealed (replaced (valid, "3f800000", "7f800000")), 8, damaged},
        ReadCase{"sevenHexDigits", resealed (replaced (valid, "3f800000", "3f80000")), 8, damaged},
        ReadCase{"parameterWithoutValue", resealed (replaced (valid, "p mix 3f800000", "p mix")), 8, damaged},
        ReadCase{"fewerParametersThanCounted", resealed (replaced (valid, "params 4", "params 5")), 8, damaged},
        ReadCase{"moreParametersThanCounted", resealed (replaced (valid, "params 4", "params 3")), 8, damaged},
        ReadCase{"countOfSevenDigits", resealed (replaced (valid, "params 4", "params 0000004")), 8, damaged},
        ReadCase{"count4097", handWritten (parameterLines (4097), extraLines (0)), 8, damaged},
        ReadCase{"count17Extras", handWritten (parameterLines (0), extraLines (17)), 8, damaged},
        ReadCase{"repeatedParameterId", handWritten ("params 2\np a 00000000\np a 3f800000\n", extraLines (0)), 8, damaged},
        ReadCase{"repeatedExtraKey", handWritten (parameterLines (0), "extras 2\nx k one\nx k two\n"), 8, damaged},
        ReadCase{"extraWithoutValueSpace", handWritten (parameterLines (0), "extras 1\nx key\n"), 8, damaged},
        ReadCase{"extraKeyWithSlash", handWritten (parameterLines (0), "extras 1\nx a/b v\n"), 8, damaged},
        ReadCase{"unknownEscape", handWritten (parameterLines (0), "extras 1\nx k a\\tb\n"), 8, damaged},
        ReadCase{"hexEscapeCutShort", handWritten (parameterLines (0), "extras 1\nx k a\\x4\n"), 8, damaged},
        ReadCase{"missingExtrasLine", resealed (replaced (valid, "extras 0\n", "")), 8, damaged}),
    [] (const testing::TestParamInfo<ReadCase>& readCase)
    { return std::string (readCase.param.what); });

TEST (PresetFormat, AcceptsTheSpellingsItDoesNotWriteItself)
{
    struct Case
    {
        const char* what;
        std::string text;
    };

    // Leading zeros are accepted as long as the version stays within six digits. The limits are
    // inclusive: 4096 parameters and 16 extras pass.
    const Case cases[] = {
        {"versionWithLeadingZeros", resealed (replaced (valid, "PRESET 1", "PRESET 000001"))},
        {"countWithLeadingZeros", resealed (replaced (valid, "params 4", "params 0004"))},
        {"valueJustAboveOne", resealed (replaced (valid, "3f800000", "3f800001"))},
        {"noParametersOrExtras", handWritten (parameterLines (0), extraLines (0))},
        {"4096Parameters", handWritten (parameterLines (4096), extraLines (0))},
        {"16Extras", handWritten (parameterLines (0), extraLines (16))},
    };

    for (const auto& c : cases)
    {
        Preset preset;
        const auto result = parse (c.text, "Fyr1", preset);
        EXPECT_EQ (result.code, 0) << c.what << ": " << result.message;
        EXPECT_EQ (preset.name, "Warm") << c.what;
    }

    Preset preset;
    ASSERT_EQ (parse (cases[1].text, "Fyr1", preset).code, 0);
    // "params 0004" is read as four parameters, not refused.
    EXPECT_EQ (preset.params.size(), 4u);

    ASSERT_EQ (parse (cases[2].text, "Fyr1", preset).code, 0);
    // Index 2 is mix, whose bits were changed to 3f800001 and must come back unchanged.
    EXPECT_EQ (bitsOf (preset.params[2].second), 0x3f800001u);
}

TEST (PresetFormat, SerializeDoesNotLookForRepeatsButTheReaderRefusesThem)
{
    auto preset = productPreset ("Warm");
    // Adds a second "drive". serialize does not check for repeats, so the text is written and only
    // the reader catches it.
    preset.params.push_back ({"drive", 0.0f});
    std::string text;

    ASSERT_EQ (serialize (preset, text).code, 0);

    Preset read;
    EXPECT_EQ (parse (text, "Fyr1", read).code, 8);
}

TEST (PresetFormat, SerializeRefusesWhatTheReaderWouldRefuse)
{
    struct Case
    {
        const char* what;
        Preset preset;
        int code;
        std::string message;
    };

    const auto withParams = [] (std::vector<std::pair<std::string, float>> params)
    {
        auto preset = productPreset ("Warm");
        preset.params = std::move (params);
        return preset;
    };

    const auto withExtras = [] (std::vector<std::pair<std::string, std::string>> extras)
    {
        auto preset = productPreset ("Warm");
        preset.extras = std::move (extras);
        return preset;
    };

    const auto many = [] (std::size_t count, auto value)
    {
        std::vector<std::pair<std::string, decltype (value)>> items;

        for (std::size_t i = 0; i < count; ++i)
            items.push_back ({"k" + std::to_string (i), value});

        return items;
    };

    // 524288 bytes is the limit for one extra value. Exactly that much passes, one byte more is
    // refused, and two such values exceed the limit for the whole text.
    const std::string halfMegabyte (524288, 'v');

    // Refusals use 8 for a bad product or parameter, 1 for name faults and 7 for sizes. Messages
    // end with the offending id or key, which is empty for emptyId.
    const Case cases[] = {
        {"emptyProduct", {"", "Warm", {}, {}}, 8, "Bad product code."},
        {"productTooLong", {"Fyr1Fyr1Fyr1Fyr1X", "Warm", {}, {}}, 8, "Bad product code."},
        {"productWithDot", {"Fyr.1", "Warm", {}, {}}, 8, "Bad product code."},
        {"untrimmedName", productPreset ("  Warm"), 1, "The name must be trimmed before saving."},
        {"blankName", productPreset ("   "), 1, "A preset needs a name."},
        {"nameWithTab", productPreset ("Wa\trm"), 1, "Preset names cannot contain control characters."},
        {"4097Parameters", withParams (many (4097, 0.5f)), 7, "Too many settings to save."},
        {"17Extras", withExtras (many (17, std::string ("v"))), 7, "Too many settings to save."},
        {"idWithSpace", withParams ({{"drive", 0.5f}, {"bad id", 0.5f}}), 8, "A parameter could not be saved: bad id"},
        {"emptyId", withParams ({{"", 0.5f}}), 8, "A parameter could not be saved: "},
        {"nanValue", withParams ({{"drive", std::nanf ("")}}), 8, "A parameter could not be saved: drive"},
        {"infiniteValue", withParams ({{"tone", -INFINITY}}), 8, "A parameter could not be saved: tone"},
        {"keyWithSpace", withExtras ({{"bad key", "v"}}), 7, "An extra could not be saved: bad key"},
        {"valueTooLong", withExtras ({{"big", halfMegabyte + "v"}}), 7, "An extra could not be saved: big"},
        {"textTooLong", withExtras ({{"a", halfMegabyte}, {"b", halfMegabyte}}), 7, "The preset is too large to save."},
    };

    for (const auto& c : cases)
    {
        // text starts non-empty to show that every refusal clears it.
        std::string text = "left over";
        const auto result = serialize (c.preset, text);

        EXPECT_EQ (result.code, c.code) << c.what;
        EXPECT_EQ (result.message, c.message) << c.what;
        EXPECT_TRUE (text.empty()) << c.what;
    }

    std::string text;
    EXPECT_EQ (serialize (withExtras ({{"big", halfMegabyte}}), text).code, 0) << "a value of exactly the limit";
    EXPECT_EQ (serialize (withParams (many (4096, 0.5f)), text).code, 0) << "exactly 4096 parameters";
}

TEST (PresetEscaping, EscapesLineBreaksBackslashesAndControlBytesOnly)
{
    // Only LF, CR and backslash get letter escapes. Tab, other bytes below 0x20 and 0x7f become \x
    // followed by two lowercase hex digits, so tab becomes \x09 and not \t. Bytes from 0x80 up
    // pass unchanged, which keeps UTF-8 readable.
    const std::pair<std::string, std::string> cases[] = {
        {"a\tb\nc\\d", "a\\x09b\\nc\\\\d"},
        {"\r", "\\r"},
        {std::string ("\0\x1f\x7f", 3), "\\x00\\x1f\\x7f"},
        {"\x80\xff \xc3\xa9", "\x80\xff \xc3\xa9"},
        {"", ""},
    };

    for (const auto& [raw, escaped] : cases)
    {
        EXPECT_EQ (detail::escapeText (raw), escaped);

        // back starts non-empty to show that unescapeText replaces its output rather than
        // appending to it.
        std::string back = "left over";
        EXPECT_TRUE (detail::unescapeText (escaped, back)) << escaped;
        EXPECT_EQ (back, raw);
    }
}

TEST (PresetEscaping, UnescapeReadsAnyHexByteAndRefusesMalformedEscapes)
{
    std::string out;
    ASSERT_TRUE (detail::unescapeText ("\\x41\\x0a", out));
    EXPECT_EQ (out, "A\n");

    // These are refused: letter escapes other than n, r and backslash, fewer than two hex digits,
    // a trailing backslash, upper-case hex digits and \X.
    for (const auto* malformed : {"\\t", "a\\x4", "\\x", "\\", "ab\\", "\\x0A", "\\xg0", "\\X41"})
        EXPECT_FALSE (detail::unescapeText (malformed, out)) << malformed;

    // The limit is on the output: 524288 plain bytes pass, and the same bytes plus \n make 524289
    // output bytes, which is refused.
    EXPECT_TRUE (detail::unescapeText (std::string (524288, 'a'), out));
    EXPECT_FALSE (detail::unescapeText (std::string (524289, 'a'), out));
    EXPECT_FALSE (detail::unescapeText (std::string (524288, 'a') + "\\n", out));
}

TEST (PresetFormat, NextLineNeverTakesTextAfterTheLastLf)
{
    // "one\n\ntail": the first call gives "one" and moves position to 4, and the second gives an
    // empty line and moves it to 5. "tail" has no LF, so the third call fails and leaves both
    // position and line as they were.
    const std::string_view text = "one\n\ntail";
    std::size_t position = 0;
    std::string_view line;

    ASSERT_TRUE (detail::nextLine (text, position, line));
    EXPECT_EQ (line, "one");
    ASSERT_TRUE (detail::nextLine (text, position, line));
    EXPECT_EQ (line, "");
    EXPECT_EQ (position, 5u);

    EXPECT_FALSE (detail::nextLine (text, position, line));
    EXPECT_EQ (position, 5u);
    EXPECT_EQ (line, "");

    position = text.size();
    EXPECT_FALSE (detail::nextLine (text, position, line));
}

TEST (PresetFormat, HeaderParserStopsAtTheParameterCount)
{
    const auto text = presetText (productPreset ("Warm"));
    std::size_t position = 0;
    std::string product, name;

    // Reads the magic, product and name lines, then leaves position at the start of the params
    // line.
    ASSERT_EQ (detail::parseHeaderLines (text, position, product, name).code, 0);
    EXPECT_EQ (product, "Fyr1");
    EXPECT_EQ (name, "Warm");
    EXPECT_EQ (text.substr (position, 9), "params 4\n");
}
