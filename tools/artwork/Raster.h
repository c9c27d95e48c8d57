#pragma once

#include "Shading.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace fyrel::artwork
{
/** Turns an averaged, premultiplied linear sample into one pixel of a JUCE image. */
juce::PixelARGB pixelFrom (Sample average) noexcept;

/** True when four samples of a pixel differ enough to show that an edge runs through it. */
bool differ (const Sample (&corners)[4]) noexcept;

/** Renders a square picture of `size` pixels. Each pixel is first sampled at four points; where
    they agree the pixel is their average, and where they differ (an edge runs through it) the
    pixel is the average of a finer grid of samplesPerSide × samplesPerSide samples, which
    anti-aliases the edge. The shader takes a point in pixel units (the image's top-left corner is
    (0, 0)) and returns a premultiplied linear Sample. The image is a software image, so pictures
    can be rendered on several threads at once. */
template <typename Shader>
juce::Image rasterise (int size, int samplesPerSide, Shader&& shader)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const auto step = 1.0f / (float) samplesPerSide;

    const auto average = [] (const Sample* samples, int count)
    {
        Sample sum;

        for (int k = 0; k < count; ++k)
        {
            sum.colour = sum.colour + samples[k].colour;
            sum.alpha += samples[k].alpha;
        }

        return Sample{sum.colour * (1.0f / (float) count), sum.alpha / (float) count};
    };

    std::vector<Sample> fine ((size_t) (samplesPerSide * samplesPerSide));

    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const auto fx = (float) x;
            const auto fy = (float) y;
            const Sample corners[4]{shader (fx + 0.25f, fy + 0.25f), shader (fx + 0.75f, fy + 0.25f),
                                    shader (fx + 0.25f, fy + 0.75f), shader (fx + 0.75f, fy + 0.75f)};
            auto pixel = average (corners, 4);

            if (differ (corners))
            {
                for (int j = 0; j < samplesPerSide; ++j)
                    for (int i = 0; i < samplesPerSide; ++i)
                        fine[(size_t) (j * samplesPerSide + i)] = shader (fx + ((float) i + 0.5f) * step, fy + ((float) j + 0.5f) * step);

                pixel = average (fine.data(), (int) fine.size());
            }

            *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = pixelFrom (pixel);
        }
    }

    return image;
}
} // namespace fyrel::artwork
