#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fyrel::artwork
{
/** Encodes an ARGB image as an 8-bit RGBA PNG file, choosing each row's filter by the usual
    smallest-sum rule and compressing at zlib's strongest level. The pictures are embedded in
    every plug-in binary, so the few extra seconds at build time buy a smaller product; JUCE's
    own writer uses the default level. */
juce::MemoryBlock encodePng (const juce::Image& image);
} // namespace fyrel::artwork
