#include "toolkit/glass/BrandFont.h"

namespace kivo4
{
juce::Font brandFont (float height, bool bold)
{
    // An empty typeface name stands for the platform's default sans-serif face; the style is
    // named rather than given as flags so the font carries exactly "Bold" or "Regular", and the
    // height constructor keeps the height as a height, where a point size would be converted.
    return juce::Font (juce::String(), bold ? "Bold" : "Regular", height);
}
} // namespace kivo4
