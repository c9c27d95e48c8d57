#include "updates/VersionCompare.h"

namespace quarle::updates
{
namespace
{
juce::StringArray partsOf (const juce::String& version)
{
    juce::StringArray parts;
    parts.addTokens (version.trim(), ".", "");
    return parts;
}

bool isNumber (const juce::String& part)
{
    return part.isNotEmpty() && part.containsOnly ("0123456789");
}

/** Parts of digits compare by value. Values beyond what an int holds compare by their digits
    without leading zeros: the longer number is the larger, equal lengths compare as text. */
int compareNumbers (const juce::String& x, const juce::String& y)
{
    const auto a = x.trimCharactersAtStart ("0"), b = y.trimCharactersAtStart ("0");

    if (a.length() != b.length())
        return a.length() < b.length() ? -1 : 1;

    return a.compare (b);
}
} // namespace

int compareVersions (const juce::String& a, const juce::String& b)
{
    const auto partsA = partsOf (a), partsB = partsOf (b);
    const auto count = std::max (partsA.size(), partsB.size());

    for (int i = 0; i < count; ++i)
    {
        const auto x = i < partsA.size() ? partsA[i].trim() : juce::String ("0");
        const auto y = i < partsB.size() ? partsB[i].trim() : juce::String ("0");
        const auto order = isNumber (x) && isNumber (y) ? compareNumbers (x, y) : x.compare (y);

        if (order != 0)
            return order < 0 ? -1 : 1;
    }

    return 0;
}
} // namespace quarle::updates
