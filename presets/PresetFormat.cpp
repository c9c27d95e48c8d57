/*
 * Writes and reads the user preset text format: a version line, product and name, a counted block
 * of parameter lines holding each float's bits in hex, a counted block of escaped extra lines, and
 * an end line carrying a 64-bit checksum of every byte before it. serialize checks every field
 * before building the text; parse refuses NUL and CR, reads the header through parseHeaderLines
 * and both blocks through readEntries, and fills the caller's preset only when the whole file
 * checks out.
 */
#include "presets/PresetFormat.h"

#include "presets/PresetNames.h"
#include "presets/TextRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace quarle::presets
{
namespace
{
// The first line of every file is this text followed by the format version in decimal, for example
// "QUARLE-PRESET 1".
constexpr std::string_view magic = "QUARLE-PRESET ";
constexpr std::uint64_t formatVersion = 1;
constexpr std::size_t maxVersionDigits = 6;
constexpr std::size_t maxCountDigits = 6;

// Bounds on counts and field sizes; serialize and parse check the same ones.
constexpr std::size_t maxParameters = 4096;
constexpr std::size_t maxExtras = 16;
constexpr std::size_t maxProductBytes = 16;
constexpr std::size_t maxParameterIdBytes = 128;
constexpr std::size_t maxExtraKeyBytes = 64;
constexpr std::size_t maxExtraValueBytes = 524288;

// With the 21-byte end line a written file stays well inside what the reader accepts.
constexpr std::size_t maxTextBeforeEndLine = 1048544;

constexpr std::string_view productPrefix = "product ";
constexpr std::string_view namePrefix = "name ";
constexpr std::string_view paramsPrefix = "params ";
constexpr std::string_view parameterPrefix = "p ";
constexpr std::string_view extrasPrefix = "extras ";
constexpr std::string_view extraPrefix = "x ";
constexpr std::string_view endPrefix = "end ";
// "end " plus 16 hex digits of the checksum, without the newline.
constexpr std::size_t endLineBytes = 20;

// Starting value and multiplier of the checksum: each byte is XORed into the running value, which
// is then multiplied, wrapping modulo 2^64.
constexpr std::uint64_t checksumBasis = 1469598103934665603ull;
constexpr std::uint64_t checksumPrime = 1099511628211ull;

bool startsWith (std::string_view text, std::string_view prefix) noexcept
{
    // substr clamps to the text's length, so a text shorter than the prefix just compares unequal.
    return text.substr (0, prefix.size()) == prefix;
}

bool isAsciiLetterOrDigit (char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Products, parameter ids and extra keys: 1 to maxBytes bytes, each one the rule allows.
template <typename Allowed>
bool isToken (std::string_view text, std::size_t maxBytes, Allowed allowed) noexcept
{
    return ! text.empty() && text.size() <= maxBytes && std::all_of (text.begin(), text.end(), allowed);
}

// Copies the bits rather than converting, so the exact float, negative zero included, goes into
// the file and comes back unchanged.
std::uint32_t bitsOf (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

float floatOf (std::uint32_t bits) noexcept
{
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

void appendLine (std::string& text, std::string_view prefix, std::string_view rest)
{
    text.append (prefix).append (rest).push_back ('\n');
}

void appendCountLine (std::string& text, std::string_view prefix, std::size_t count)
{
    appendLine (text, prefix, std::to_string (count));
}

// A count line: its prefix, then 1 to 6 digits whose value is at most the limit.
bool readCountLine (std::string_view text, std::size_t& position, std::string_view prefix, std::size_t limit, std::size_t& count)
{
    std::string_view line;
    std::uint64_t value = 0;

    // Example: "params 12" with a limit of 4096 gives a count of 12; a value above the limit fails
    // the line.
    if (! detail::nextLine (text, position, line) || ! startsWith (line, prefix) || ! detail::parseDecimal (line.substr (prefix.size()), maxCountDigits, value) || value > limit)
        return false;

    count = static_cast<std::size_t> (value);
    return true;
}

// A parameter or extra line: its prefix, a key, one space, the rest. The key is everything
// before the first space, so keys can never hold one.
bool splitEntryLine (std::string_view text, std::size_t& position, std::string_view prefix, std::string_view& key, std::string_view& rest)
{
    std::string_view line;

    if (! detail::nextLine (text, position, line) || ! startsWith (line, prefix))
        return false;

    line.remove_prefix (prefix.size());
    // Example: "p gain ABCD0123" loses its prefix and splits at the first space into the key
    // "gain" and the rest "ABCD0123"; a line with no space fails.
    const auto space = line.find (' ');

    if (space == std::string_view::npos)
        return false;

    key = line.substr (0, space);
    rest = line.substr (space + 1);
    return true;
}

// A count line and that many entry lines, each key at most once; decode checks one entry's key
// and turns the rest of its line into the value kept.
template <typename Value, typename Decode>
bool readEntries (std::string_view text, std::size_t& position, std::string_view countPrefix, std::size_t limit, std::string_view linePrefix, std::vector<std::pair<std::string, Value>>& entries, Decode decode)
{
    std::size_t count = 0;

    if (! readCountLine (text, position, countPrefix, limit, count))
        return false;

    // seen holds views into text, which outlives the loop; a repeated key fails the whole block.
    std::unordered_set<std::string_view> seen;
    // The count was already checked against the limit, so a large count line cannot ask for an
    // unbounded allocation here.
    entries.reserve (count);

    for (std::size_t i = 0; i < count; ++i)
    {
        std::string_view key, rest;
        Value value{};

        // Any bad line ends the read; parse then reports the whole file as damaged and keeps none
        // of the entries.
        if (! splitEntryLine (text, position, linePrefix, key, rest) || ! decode (key, rest, value) || ! seen.insert (key).second)
            return false;

        entries.emplace_back (std::string (key), std::move (value));
    }

    return true;
}

bool decodeParameter (std::string_view id, std::string_view digits, float& value)
{
    std::uint64_t bits = 0;

    // Exactly eight hex digits, the 32 bits of the float; a NaN or infinity pattern decodes but is
    // refused by the isfinite check.
    if (! detail::isValidParameterId (id) || digits.size() != 8 || ! detail::parseHex (digits, bits))
        return false;

    value = floatOf (static_cast<std::uint32_t> (bits));
    return std::isfinite (value);
}

bool decodeExtra (std::string_view key, std::string_view escaped, std::string& value)
{
    return detail::isValidExtraKey (key) && detail::unescapeText (escaped, value);
}

// The end line must be the file's last line, and its checksum must cover every byte before it.
bool readEndLine (std::string_view text, std::size_t position)
{
    // Taken before nextLine moves position on, so the checksum covers everything up to, but not
    // including, the end line.
    const auto checkedBytes = text.substr (0, position);
    std::string_view line;
    std::uint64_t stored = 0;

    // position equal to text.size() after the end line means nothing, not even an empty line, may
    // follow it.
    return detail::nextLine (text, position, line) && position == text.size() && line.size() == endLineBytes && startsWith (line, endPrefix) && detail::parseHex (line.substr (endPrefix.size()), stored) && stored == detail::checksum (checkedBytes);
}
} // namespace

Result serialize (const Preset& preset, std::string& text)
{
    // Cleared first so that a failed call leaves no partial file in text; the built text is moved
    // in only on success.
    text.clear();

    if (! detail::isValidProduct (preset.product))
        return fail (Failure::badProductCode);

    std::string canonicalName;

    if (auto nameResult = validateName (preset.name, canonicalName); ! nameResult.ok())
        return nameResult;

    // The name must already be in its canonical form, since parse refuses a name whose canonical
    // form differs.
    if (canonicalName != preset.name)
        return fail (Failure::nameNotTrimmed);

    // The same limits parse applies to the two count lines.
    if (preset.params.size() > maxParameters || preset.extras.size() > maxExtras)
        return fail (Failure::tooManySettings);

    std::string built;
    appendLine (built, magic, std::to_string (formatVersion));
    appendLine (built, productPrefix, preset.product);
    appendLine (built, namePrefix, preset.name);
    appendCountLine (built, paramsPrefix, preset.params.size());

    for (const auto& [id, value] : preset.params)
    {
        // Each entry is checked as it is written; the first bad one fails the whole call and is
        // passed on with the failure.
        if (! detail::isValidParameterId (id) || ! std::isfinite (value))
            return fail (Failure::parameterNotSaved, id);

        built.append (parameterPrefix).append (id).push_back (' ');
        detail::appendHex (built, bitsOf (value), 8);
        built.push_back ('\n');
    }

    appendCountLine (built, extrasPrefix, preset.extras.size());

    for (const auto& [key, value] : preset.extras)
    {
        if (! detail::isValidExtraKey (key) || value.size() > maxExtraValueBytes)
            return fail (Failure::extraNotSaved, key);

        built.append (extraPrefix).append (key).push_back (' ');
        // Escaping keeps the value on one line; with an empty prefix, appendLine only adds the
        // escaped text and the newline.
        appendLine (built, {}, detail::escapeText (value));
    }

    // Checked on the whole text, since escaping can make a value up to four times as long as its
    // bytes.
    if (built.size() > maxTextBeforeEndLine)
        return fail (Failure::presetTooLarge);

    // Taken over everything built so far, which is exactly what readEndLine hashes on the way
    // back.
    const auto sum = detail::checksum (built);
    built.append (endPrefix);
    detail::appendHex (built, sum, 16);
    built.push_back ('\n');

    text = std::move (built);
    return {};
}

Result parse (std::string_view text, const std::string& product, Preset& preset)
{
    // Reset first, so on any failure the caller's preset is empty rather than half filled.
    preset = {};

    // Checked before any line is looked at, so a file converted to CR LF reads as damaged.
    if (text.find_first_of (std::string_view ("\0\r", 2)) != std::string_view::npos)
        return fail (Failure::fileDamaged);

    Preset read;
    std::size_t position = 0;

    if (auto header = detail::parseHeaderLines (text, position, read.product, read.name); ! header.ok())
        return header;

    // A sound preset of another product is told apart from a damaged one.
    if (read.product != product)
        return fail (Failure::otherPlugin);

    // Order matters: params, then extras, then the end line, each starting where the last one
    // stopped.
    if (! readEntries (text, position, paramsPrefix, maxParameters, parameterPrefix, read.params, decodeParameter) || ! readEntries (text, position, extrasPrefix, maxExtras, extraPrefix, read.extras, decodeExtra) || ! readEndLine (text, position))
        return fail (Failure::fileDamaged);

    preset = std::move (read);
    return {};
}

namespace detail
{
Result parseHeaderLines (std::string_view text, std::size_t& position, std::string& product, std::string& name)
{
    std::string_view line;
    std::uint64_t version = 0;

    // Version 0, or a line with nothing after the magic, is not a preset at all; a version above
    // formatVersion is reported as newerVersion rather than as damage.
    if (! nextLine (text, position, line) || line.size() <= magic.size() || ! startsWith (line, magic) || ! parseDecimal (line.substr (magic.size()), maxVersionDigits, version) || version == 0)
        return fail (Failure::notAPreset);

    if (version > formatVersion)
        return fail (Failure::newerVersion);

    if (! nextLine (text, position, line) || ! startsWith (line, productPrefix))
        return fail (Failure::fileDamaged);

    product.assign (line.substr (productPrefix.size()));

    if (! isValidProduct (product))
        return fail (Failure::fileDamaged);

    if (! nextLine (text, position, line) || ! startsWith (line, namePrefix))
        return fail (Failure::fileDamaged);

    name.assign (line.substr (namePrefix.size()));
    std::string canonicalName;

    // A name that validates but differs from its canonical form is treated as damage, just as
    // serialize would have refused to write it.
    if (! validateName (name, canonicalName).ok() || canonicalName != name)
        return fail (Failure::fileDamaged);

    return {};
}

bool nextLine (std::string_view text, std::size_t& position, std::string_view& line) noexcept
{
    // A text whose last line has no newline yields no line for it, so every line, the end line
    // included, must be terminated.
    if (position >= text.size())
        return false;

    const auto end = text.find ('\n', position);

    if (end == std::string_view::npos)
        return false;

    line = text.substr (position, end - position);
    position = end + 1;
    return true;
}

bool isValidProduct (std::string_view product) noexcept
{
    return isToken (product, maxProductBytes, [] (char c)
                    { return isAsciiLetterOrDigit (c) || c == '_' || c == '-'; });
}

bool isValidParameterId (std::string_view id) noexcept
{
    // Any printable ASCII character except space, since the space separates the id from its value.
    return isToken (id, maxParameterIdBytes, [] (char c)
                    { return c >= 0x21 && c <= 0x7e; });
}

bool isValidExtraKey (std::string_view key) noexcept
{
    return isToken (key, maxExtraKeyBytes, [] (char c)
                    { return isAsciiLetterOrDigit (c) || c == '.' || c == '_' || c == '-'; });
}

std::uint64_t checksum (std::string_view bytes) noexcept
{
    auto hash = checksumBasis;

    for (const auto c : bytes)
        hash = (hash ^ static_cast<unsigned char> (c)) * checksumPrime;

    return hash;
}

std::string escapeText (std::string_view text)
{
    std::string escaped;
    escaped.reserve (text.size());

    for (const auto c : text)
    {
        const auto byte = static_cast<unsigned char> (c);

        // Example: the bytes 'a', LF and 0x01 become a, backslash n, backslash x01; a backslash is
        // doubled so unescapeText can undo each escape unambiguously, and bytes from 0x80 up pass
        // unchanged.
        if (c == '\n')
            escaped.append ("\\n");
        else if (c == '\r')
            escaped.append ("\\r");
        else if (c == '\\')
            escaped.append ("\\\\");
        else if (byte < 0x20 || byte == 0x7f)
            appendHex (escaped.append ("\\x"), byte, 2);
        else
            escaped.push_back (c);
    }

    return escaped;
}

bool unescapeText (std::string_view text, std::string& out)
{
    out.clear();

    // Reverses escapeText: backslash n, backslash r, a doubled backslash, and backslash x followed
    // by two hex digits; any other escape, or a backslash at the very end, fails.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out.push_back (text[i]);
        }
        else if (++i == text.size())
        {
            return false;
        }
        else if (text[i] == 'n')
        {
            out.push_back ('\n');
        }
        else if (text[i] == 'r')
        {
            out.push_back ('\r');
        }
        else if (text[i] == '\\')
        {
            out.push_back ('\\');
        }
        else
        {
            std::uint64_t byte = 0;

            // text.size() - i - 1 counts the characters after the 'x'; fewer than two means a
            // cut-off escape.
            if (text[i] != 'x' || text.size() - i - 1 < 2 || ! parseHex (text.substr (i + 1, 2), byte))
                return false;

            out.push_back (static_cast<char> (byte));
            i += 2;
        }

        // Checked after every output byte, so an oversized value stops early instead of growing
        // without bound.
        if (out.size() > maxExtraValueBytes)
            return false;
    }

    return true;
}
} // namespace detail
} // namespace quarle::presets
