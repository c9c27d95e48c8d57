/*
 * Builds from a family table the list of embedded pictures the asset index should hold, then
 * compares it entry by entry with the index's resource names and original filenames. It then
 * checks each picture's PNG header fields and decoded size. Last, it checks that names outside the
 * index, null and empty included, find nothing.
 */
#include "FyrelAssets.h"
#include "support/WidgetRig.h"

#include <cstring>

// The embedded image index: every picture the window needs, under its name, in its order, as an
// 8-bit RGBA PNG of its family's size.

namespace
{
// A family of pictures: a frames value of 0 yields one unnumbered picture, otherwise frames
// numbered 000 to frames - 1; size is both the width and the height in pixels.
struct Family
{
    const char* stem;
    int frames; // 0: a single picture
    int size;
};

// Families in alphabetical order, each with its frames ascending: the index's own order.
const Family families[]{
    {"button_down", 0, 256},
    {"button_lit", 0, 256},
    {"button_up", 0, 256},
    {"coal", 21, 512},
    {"collar_hero", 0, 512},
    {"collar_small", 0, 384},
    {"knob_hero", 91, 512},
    {"knob_small", 61, 384},
};

struct Picture
{
    juce::String file;
    juce::String resource;
    int size;
};

// Expands the families in table order. For example, knob_small with 61 frames yields
// knob_small_000.png to knob_small_060.png, with resource names that end in _png in place of .png.
std::vector<Picture> expectedPictures()
{
    std::vector<Picture> pictures;

    for (const auto& family : families)
    {
        if (family.frames == 0)
            pictures.push_back ({juce::String (family.stem) + ".png", juce::String (family.stem) + "_png", family.size});

        for (int frame = 0; frame < family.frames; ++frame)
        {
            const auto stem = juce::String (family.stem) + "_" + juce::String (frame).paddedLeft ('0', 3);
            pictures.push_back ({stem + ".png", stem + "_png", family.size});
        }
    }

    return pictures;
}

std::uint32_t bigEndianAt (const juce::uint8* bytes, int offset)
{
    // Reads four bytes as an unsigned big-endian integer, the byte order PNG uses for chunk
    // fields.
    return ((std::uint32_t) bytes[offset] << 24) | ((std::uint32_t) bytes[offset + 1] << 16) | ((std::uint32_t) bytes[offset + 2] << 8) | (std::uint32_t) bytes[offset + 3];
}
} // namespace

TEST (AssetIndex, ListsEveryPictureInFamilyAndFrameOrder)
{
    const auto pictures = expectedPictures();
    // 3 buttons and 2 collars give 5 single pictures; 21 + 91 + 61 = 173 frames; 5 + 173 = 178.
    ASSERT_EQ (pictures.size(), 178u);
    ASSERT_EQ (FyrelAssets::namedResourceListSize, 178);

    for (size_t i = 0; i < pictures.size(); ++i)
    {
        SCOPED_TRACE (pictures[i].file);
        EXPECT_EQ (juce::String (FyrelAssets::namedResourceList[i]), pictures[i].resource);
        EXPECT_EQ (juce::String (FyrelAssets::originalFilenames[i]), pictures[i].file);
        EXPECT_EQ (juce::String (FyrelAssets::getNamedResourceOriginalFilename (pictures[i].resource.toRawUTF8())), pictures[i].file);
    }
}

TEST (AssetIndex, EveryPictureIsAnEightBitRgbaPngOfItsFamilysSize)
{
    for (const auto& picture : expectedPictures())
    {
        SCOPED_TRACE (picture.file);
        int numBytes = 0;
        const auto* data = FyrelAssets::getNamedResource (picture.resource.toRawUTF8(), numBytes);
        ASSERT_NE (data, nullptr);
        // At least 34 bytes means the signature and the whole IHDR chunk (8 + 4 + 4 + 13 + 4 = 33
        // bytes) are there, so the reads below stay in range.
        ASSERT_GT (numBytes, 33);

        const auto* bytes = reinterpret_cast<const juce::uint8*> (data);
        const juce::uint8 signature[]{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        ASSERT_EQ (std::memcmp (bytes, signature, sizeof (signature)), 0);
        // The first chunk starts at byte 8, and its 4-byte length fills bytes 8 to 11, so its type
        // is at 12. The width and height follow at 16 and 20, then the bit depth at 24 and the
        // colour type at 25.
        ASSERT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
        EXPECT_EQ (bigEndianAt (bytes, 16), (std::uint32_t) picture.size);
        EXPECT_EQ (bigEndianAt (bytes, 20), (std::uint32_t) picture.size);
        EXPECT_EQ (bytes[24], 8) << "bit depth";
        EXPECT_EQ (bytes[25], 6) << "colour type: RGB with alpha";

        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) numBytes);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.size);
        EXPECT_EQ (image.getHeight(), picture.size);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (AssetIndex, NamesOutsideTheIndexFindNothing)
{
    const char* const strangers[]{nullptr, "", "knob_hero_091_png", "button_down.png", "Button_down_png", "coal_000_pn"};

    for (const auto* name : strangers)
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        // numBytes starts non-zero so the check shows that a miss writes 0 rather than leaving the
        // value untouched.
        int numBytes = 12345;
        EXPECT_EQ (FyrelAssets::getNamedResource (name, numBytes), nullptr);
        EXPECT_EQ (numBytes, 0);
    }

    // 061 is one past knob_small's last frame, 060.
    EXPECT_EQ (FyrelAssets::getNamedResourceOriginalFilename ("knob_small_061_png"), nullptr);
    EXPECT_EQ (FyrelAssets::getNamedResourceOriginalFilename (""), nullptr);
}
