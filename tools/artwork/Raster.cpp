#include "Raster.h"

namespace fyrel::artwork
{
bool differ (const Sample (&corners)[4]) noexcept
{
    // Compared as they will be seen: after the step to sRGB, where one level in a dark area is
    // a far smaller step of light than one in a bright area.
    constexpr int tolerance = 3;
    int lowest[4]{255, 255, 255, 255};
    int highest[4]{0, 0, 0, 0};

    for (const auto& s : corners)
    {
        const auto alpha = clamp01 (s.alpha);
        const auto unit = alpha > 0.0f ? 1.0f / alpha : 0.0f;
        const int levels[4]{srgbByteFromLinear (s.colour.x * unit), srgbByteFromLinear (s.colour.y * unit),
                            srgbByteFromLinear (s.colour.z * unit), (int) std::lround (alpha * 255.0f)};

        for (int c = 0; c < 4; ++c)
        {
            lowest[c] = std::min (lowest[c], levels[c]);
            highest[c] = std::max (highest[c], levels[c]);
        }
    }

    for (int c = 0; c < 4; ++c)
        if (highest[c] - lowest[c] > tolerance)
            return true;

    return false;
}

juce::PixelARGB pixelFrom (Sample average) noexcept
{
    const auto alpha = clamp01 (average.alpha);
    const auto alphaByte = (juce::uint8) std::lround (alpha * 255.0f);

    if (alphaByte == 0)
        return juce::PixelARGB (0, 0, 0, 0);

    const auto colour = average.colour * (1.0f / alpha);
    juce::PixelARGB pixel (alphaByte, srgbByteFromLinear (colour.x), srgbByteFromLinear (colour.y), srgbByteFromLinear (colour.z));
    pixel.premultiply();
    return pixel;
}
} // namespace fyrel::artwork
