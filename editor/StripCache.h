#pragma once

#include "FyrelAssets.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace fyrel::hw::assets::detail
{
/** Finds an embedded resource by name, as FyrelAssets::getNamedResource does: its bytes and
    their count, or null with a count of 0. */
using ResourceLookup = const char* (*) (const char* name, int& numBytes);

/** A fixed number of decoded frames of one film strip, replaced least recently used first.

    Decoding a frame is far slower than drawing it, and a knob held still or turned back and
    forth asks for the same few frames again and again; the cache keeps them decoded. A hit
    hands out a copy that shares the slot's pixels, so it allocates nothing. Used from paint
    calls on the message thread only, so it takes no lock. */
template <size_t slotCount>
class StripCache
{
public:
    struct Entry
    {
        int frame = -1;          // -1: empty
        juce::Image image;       // invalid when the frame's bytes did not decode
        std::uint32_t stamp = 0; // useCounter at the slot's last use
    };

    /** The decoded frame of the strip whose resource names are `prefix` followed by the frame
        number in three digits and "_png"; invalid when there is no such resource or its bytes
        are not an image. */
    juce::Image frame (int wanted, const char* prefix, ResourceLookup lookup = FyrelAssets::getNamedResource)
    {
        ++useCounter;

        for (auto& entry : entries)
        {
            if (entry.frame == wanted)
            {
                entry.stamp = useCounter;
                return entry.image;
            }
        }

        // The victim is chosen before the lookup, and taken only when the resource exists, so a
        // missing frame leaves the cache as it was.
        auto* victim = &entries[0];

        for (auto& entry : entries)
            if (entry.stamp < victim->stamp)
                victim = &entry;

        char name[32];
        std::snprintf (name, sizeof (name), "%s%03d_png", prefix, wanted);

        int numBytes = 0;
        const auto* bytes = lookup (name, numBytes);

        if (bytes == nullptr || numBytes <= 0)
            return {};

        // A frame that does not decode keeps its slot, so it is not looked up and decoded again
        // at every repaint; it draws nothing until it is evicted.
        victim->frame = wanted;
        victim->stamp = useCounter;
        victim->image = juce::ImageFileFormat::loadFrom (bytes, (size_t) numBytes);
        return victim->image;
    }

private:
    std::array<Entry, slotCount> entries{};
    std::uint32_t useCounter = 0;
};
} // namespace fyrel::hw::assets::detail
