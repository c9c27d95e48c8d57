/*
 * Tests the two name functions. validateName checks a typed preset name and returns code 1 with a
 * user-facing message on refusal. On success it writes the trimmed form, and on refusal an empty
 * string. fileStemFor turns any name, valid or not, into a file stem. It replaces bytes that file
 * systems reject, avoids leading dots, trailing dots and spaces, and reserved device names, and
 * shortens long stems with a hash so that different names stay apart.
 */
#include "presets/PresetNames.h"

#include <gtest/gtest.h>

using namespace quarle::presets;

namespace
{
// Builds long names both in bytes and in multi-byte characters, so that length limits can be told
// apart from byte counts.
std::string repeated (const std::string& piece, std::size_t count)
{
    std::string text;

    for (std::size_t i = 0; i < count; ++i)
        text += piece;

    return text;
}

constexpr auto notText = "That name is not valid text.";
constexpr auto noName = "A preset needs a name.";
constexpr auto controls = "Preset names cannot contain control characters.";
constexpr auto tooLong = "Preset names can be up to 64 characters.";
constexpr auto onlyDots = "Please use letters or numbers in the name.";
} // namespace

TEST (PresetNames, ValidateNameGivesTheCanonicalFormOrTheReason)
{
    struct Case
    {
        std::string name;
        std::string message; // empty = accepted
        std::string trimmed;
    };

    const auto grin = std::string ("\xf0\x9f\x98\x80");

    // The order of checks shows in the cases. UTF-8 is checked before trimming, so " \xc3" is not
    // valid text rather than blank. 64 four-byte characters pass, so the limit counts characters.
    // A name made only of dots and spaces is refused, while ". a ." passes because it contains a
    // letter.
    const Case cases[] = {
        {"Warm", "", "Warm"},
        {"  Warm Tape  ", "", "Warm Tape"},
        {". a .", "", ". a ."},
        {"a\xc2\xa0", "", "a\xc2\xa0"}, // a no-break space is neither trimmed nor refused
        {"\xc3\xa9t\xc3\xa9", "", "\xc3\xa9t\xc3\xa9"},
        {repeated ("a", 64), "", repeated ("a", 64)},
        {repeated (grin, 64), "", repeated (grin, 64)},
        {"", noName, ""},
        {"    ", noName, ""},
        {"\xc0\x80", notText, ""},         // overlong zero
        {"\xe0\x80\xaf", notText, ""},     // overlong slash
        {"\xed\xa0\x80", notText, ""},     // surrogate
        {"\xf4\x90\x80\x80", notText, ""}, // above U+10FFFF
        {"ab\xe2\x82", notText, ""},       // cut short
        {"\x80"
         "abc",
         notText, ""},
        {"a\xff", notText, ""},
        {" \xc3", notText, ""}, // checked before trimming
        {"a\tb", controls, ""},
        {"a\x7f", controls, ""},
        {"a\xc2\x85", controls, ""},     // C1 next line
        {"a\xd8\x9c", controls, ""},     // Arabic letter mark
        {"a\xe2\x80\x8e", controls, ""}, // left-to-right mark
        {"a\xe2\x80\x8f", controls, ""}, // right-to-left mark
        {"a\xe2\x80\xa8", controls, ""}, // line separator
        {"a\xe2\x80\xae", controls, ""}, // right-to-left override
        {"a\xe2\x81\xa6", controls, ""}, // left-to-right isolate
        {"a\xe2\x81\xa9", controls, ""}, // pop directional isolate
        {"\xef\xbb\xbf"
         "a",
         controls, ""}, // byte-order mark
        {repeated ("a", 65), tooLong, ""},
        {repeated (grin, 65), tooLong, ""},
        {"...", onlyDots, ""},
        {" . ", onlyDots, ""},
    };

    for (const auto& c : cases)
    {
        // trimmed starts non-empty to show that it is overwritten even on refusal.
        std::string trimmed = "left over";
        const auto result = validateName (c.name, trimmed);

        EXPECT_EQ (result.code, c.message.empty() ? 0 : 1) << c.name;
        EXPECT_EQ (result.message, c.message) << c.name;
        EXPECT_EQ (trimmed, c.trimmed) << c.name;
    }
}

TEST (PresetNames, FileStemIsSafeOnEveryFileSystem)
{
    // Each reserved byte becomes one underscore, and each byte of a malformed sequence is replaced
    // on its own. Direction marks, which validateName refuses, are kept here. "..." becomes "_"
    // because the leading dot is replaced and the trailing dots are dropped. A blank name becomes
    // "preset". Device names match in any case, with an extension or with superscript digits, but
    // com10, com, console and "con x" do not.
    const std::pair<std::string, std::string> cases[] = {
        {"Warm", "Warm"},
        {"a/b", "a_b"},
        {"a\"*:<>?\\|b", "a________b"},
        {"a\tb\x7f"
         "c\xc2\x85",
         "a_b_c_"},
        {"a\xff"
         "b",
         "a_b"},
        {"a\xc0\x80"
         "b",
         "a__b"}, // each byte of a malformed sequence on its own
        {"a\xe2\x80\x8f", "a\xe2\x80\x8f"},
        {".hidden", "_hidden"},
        {"..a", "_.a"},
        {"Mix.", "Mix"},
        {"Mix . .", "Mix"},
        {"...", "_"},
        {"   ", "preset"},
        {"", "preset"},
        {"CON", "_CON"},
        {"con.bak", "_con.bak"},
        {"Prn", "_Prn"},
        {"aux", "_aux"},
        {"NUL.x.y", "_NUL.x.y"},
        {"Com1", "_Com1"},
        {"lpt9", "_lpt9"},
        {"COM\xc2\xb9", "_COM\xc2\xb9"},
        {"lpt\xc2\xb3.txt", "_lpt\xc2\xb3.txt"},
        {"com10", "com10"},
        {"com", "com"},
        {"console", "console"},
        {"con x", "con x"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };

    for (const auto& [name, stem] : cases)
        EXPECT_EQ (fileStemFor (name), stem) << name;
}

TEST (PresetNames, LongStemsAreCutAtACharacterAndKeptApartByAHash)
{
    // Stems of up to 96 bytes are kept. Longer ones are cut to at most 87 bytes and given "-" plus
    // eight hex digits. For example, 97 a's give 87 + 9 = 96 bytes. The cut moves back to 86
    // rather than split the é. Spaces left at the cut are dropped, leaving 80 a's. 97 and 100 a's
    // share the same cut but get different hashes.
    const std::pair<std::string, std::string> cases[] = {
        {repeated ("a", 96), repeated ("a", 96)},
        {repeated ("a", 97), repeated ("a", 87) + "-58726ea6"},
        {repeated ("a", 100), repeated ("a", 87) + "-b04497b7"},
        // byte 87 is the second byte of the e with acute accent, which must not be split
        {repeated ("a", 86) + "\xc3\xa9" + repeated ("b", 20), repeated ("a", 86) + "-23262f15"},
        {repeated ("a", 80) + repeated (" ", 10) + repeated ("b", 10), repeated ("a", 80) + "-2f65052b"},
    };

    for (const auto& [name, stem] : cases)
    {
        EXPECT_EQ (fileStemFor (name), stem) << name;
        EXPECT_LE (fileStemFor (name).size(), 96u);
    }
}
