#include "editor/QuarleLogo.h"

#include <QuarleLogoAssets.h>

namespace quarle
{
namespace detail
{
const char* const logoPngData = QuarleLogoAssets::logo_png;
const int logoPngSize = QuarleLogoAssets::logo_pngSize;
} // namespace detail

juce::Image logo()
{
    // Kept as a software image, whatever the platform's native kind, for the plate's bakes.
    static const auto decoded = []
    {
        const auto image = juce::ImageFileFormat::loadFrom (detail::logoPngData, (size_t) detail::logoPngSize);
        return image.isValid() ? juce::SoftwareImageType().convert (image) : image;
    }();

    return decoded;
}
} // namespace quarle
