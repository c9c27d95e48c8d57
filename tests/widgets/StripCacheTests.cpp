#include "editor/StripCache.h"

#include <gtest/gtest.h>

// The film-strip cache keeps a fixed number of decoded frames and replaces the one used least
// recently. A hit hands out the slot's own pixels; a miss decodes anew, so whether a frame was
// still held shows in whether the pixels come back shared.

namespace
{
using Cache = fyrel::hw::assets::detail::StripCache<24>;

const juce::ImagePixelData* pixelsOf (const juce::Image& image)
{
    return image.getPixelData();
}

/** Whether the cache still held the frame: a hit shares the pixels handed out before. */
bool stillHeld (Cache& cache, int frame, const juce::Image& before)
{
    return pixelsOf (cache.frame (frame, "knob_hero_")) == pixelsOf (before);
}

int lookups = 0;

/** An index whose every resource is damaged: bytes that are no image at all. */
const char* damagedLookup (const char*, int& numBytes)
{
    static const char garbage[] = "these bytes are not a picture";
    ++lookups;
    numBytes = (int) sizeof (garbage);
    return garbage;
}
} // namespace

TEST (StripCache, TheTwentyFifthNewFrameEvictsTheFirstOne)
{
    Cache cache;
    std::vector<juce::Image> handedOut;

    for (int frame = 0; frame < 25; ++frame)
    {
        handedOut.push_back (cache.frame (frame, "knob_hero_"));
        ASSERT_TRUE (handedOut.back().isValid()) << frame;
    }

    // Asking for frame 0 again decodes it anew (evicting frame 1, now the oldest); frames 2 to
    // 24 are all still held.
    EXPECT_FALSE (stillHeld (cache, 0, handedOut[0]));

    for (int frame = 2; frame < 25; ++frame)
        EXPECT_TRUE (stillHeld (cache, frame, handedOut[(size_t) frame])) << frame;
}

TEST (StripCache, AFrameUsedAgainOutlivesOneUsedOnce)
{
    Cache cache;
    const auto a = cache.frame (30, "knob_hero_");
    const auto b = cache.frame (31, "knob_hero_");
    ASSERT_TRUE (stillHeld (cache, 30, a));

    for (int frame = 40; frame < 63; ++frame)
        cache.frame (frame, "knob_hero_");

    EXPECT_TRUE (stillHeld (cache, 30, a));
    EXPECT_FALSE (stillHeld (cache, 31, b));
}

TEST (StripCache, AMissingFrameDrawsNothingAndEvictsNothing)
{
    Cache cache;
    std::vector<juce::Image> handedOut;

    for (int frame = 0; frame < 24; ++frame)
        handedOut.push_back (cache.frame (frame, "knob_hero_"));

    EXPECT_FALSE (cache.frame (91, "knob_hero_").isValid());
    EXPECT_FALSE (cache.frame (40, "no_such_strip_").isValid());

    for (int frame = 0; frame < 24; ++frame)
        EXPECT_TRUE (stillHeld (cache, frame, handedOut[(size_t) frame])) << frame;
}

TEST (StripCache, AFrameThatDoesNotDecodeKeepsItsSlotUntilEvicted)
{
    fyrel::hw::assets::detail::StripCache<8> cache;
    lookups = 0;

    EXPECT_FALSE (cache.frame (5, "damaged_", damagedLookup).isValid());
    EXPECT_FALSE (cache.frame (5, "damaged_", damagedLookup).isValid());
    EXPECT_EQ (lookups, 1) << "the damaged frame is not looked up and decoded again while it holds its slot";

    for (int frame = 10; frame < 18; ++frame)
        cache.frame (frame, "damaged_", damagedLookup);

    lookups = 0;
    cache.frame (5, "damaged_", damagedLookup);
    EXPECT_EQ (lookups, 1) << "once evicted, the frame is looked up again";
}
