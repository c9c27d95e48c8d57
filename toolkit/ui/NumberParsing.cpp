/*
 * Trims the text and strips a case-insensitive suffix, then has strtod read the rest. The result
 * is accepted only when every character was consumed and the value fits in a float.
 */
#include "toolkit/ui/NumberParsing.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kivo4::ui
{
std::optional<float> parseNumberWithSuffix (const juce::String& text, const juce::String& suffix)
{
    auto number = text.trim();

    if (suffix.isNotEmpty() && number.endsWithIgnoreCase (suffix))
        number = number.dropLastCharacters (suffix.length()).trimEnd();

    if (number.isEmpty())
        return std::nullopt;

    const auto utf8 = number.toStdString();
    const auto* const start = utf8.c_str();
    char* end = nullptr;

    // Cleared first because strtod only sets ERANGE, on overflow or underflow, and never resets
    // it.
    errno = 0;
    const auto value = std::strtod (start, &end);

    if (end == start || *end != '\0' || errno == ERANGE)
        return std::nullopt;

    if (! std::isfinite (value) || std::abs (value) > static_cast<double> (std::numeric_limits<float>::max()))
        return std::nullopt;

    return static_cast<float> (value);
}
} // namespace kivo4::ui
