/*
 * Paints the editor's faceplate once into a cached image and draws that image on each paint. paint
 * sizes the image to the window in physical pixels and rebakes only when the size or the pixel
 * scale changes. paintPlateBake then draws in logical coordinates, with every design position
 * multiplied by s, the window's width over 720. The layers go base colour, sheen, grain, streaks
 * and stains, edge bevels, screws, printed text, logo, dial ticks, captions, readout window,
 * collars and maker's name, each covering those before it.
 */
#include "editor/FilmStrips.h"
#include "editor/FyrelAudioProcessorEditor.h"
#include "editor/PlateNoise.h"
#include "editor/QuarleLogo.h"
#include "editor/Screw.h"
#include "editor/Theme.h"
#include "toolkit/glass/BrandFont.h"

#include <FyrelAssets.h>

#include <cmath>

namespace
{
using namespace fyrel::hw;

// Fixed seeds give the same grain, streaks and stains at every bake, so a rebake after a resize or
// scale change redraws the same pattern.
constexpr juce::uint64 grainSeedFine = 0xD8B5DAE7D87B0B2ULL;
constexpr juce::uint64 grainSeedBroad = 0xD8B5DAF945A1EFBULL;
constexpr juce::int64 streakSeed = 1460463086;
constexpr int streakCount = 40;
constexpr int stainCount = 18;

struct ScrewPlace
{
    float x, y;
    juce::int64 seed;
};

constexpr float screwRadius = 7.0f;
constexpr ScrewPlace screws[] { { 26.0f, 26.0f, 11 }, { 694.0f, 26.0f, 48 }, { 26.0f, 414.0f, 85 }, { 694.0f, 414.0f, 122 } };

// The box and height are design units, multiplied by the plate's scale when drawn. The kerning is
// a factor of the font height, so it scales with the font by itself.
struct PrintedText
{
    const char* text;
    float height;
    bool bold;
    float kerning;
    juce::Colour colour;
    juce::Rectangle<float> box;
    juce::Justification placement;
};

const PrintedText title { "FYREL", 46.0f, true, 0.1f, theme::laser.withAlpha ((juce::uint8) 0xEB), { 38, 44, 300, 48 }, juce::Justification::centredLeft };
const PrintedText subtitle { "SATURATOR", 13.0f, false, 0.32f, theme::silk.withAlpha ((juce::uint8) 0xCC), { 40, 96, 240, 16 }, juce::Justification::centredLeft };
const PrintedText makerName { "QUARLE AUDIO", 9.5f, false, 0.3f, theme::silkDim.withAlpha ((juce::uint8) 0xD9), { 488, 408, 188, 14 }, juce::Justification::centredRight };

// The captions under AUTO and POWER never shrink below a readable size.
constexpr float captionHeight = 9.5f;
constexpr float captionKerning = 0.26f;
constexpr float captionY = 401.0f;
constexpr float captionBoxWidth = 180.0f, captionBoxHeight = 18.0f;
const juce::Colour captionColour = theme::silk.withAlpha ((juce::uint8) 0xE0);

// A ring of ticks around one knob: steps + 1 ticks, with every majorEvery-th one drawn longer and
// brighter.
struct DialScale
{
    float centreX, centreY, radius;
    int steps;
    int majorEvery;
};

// 270 degrees from lower left through the top to lower right, in 20 or 12 steps.
constexpr DialScale dialScales[] { { 205.0f, 250.0f, 86.0f, 20, 10 },
                                   { 426.0f, 178.0f, 40.0f, 12, 6 },
                                   { 536.0f, 178.0f, 40.0f, 12, 6 },
                                   { 646.0f, 178.0f, 40.0f, 12, 6 } };

const juce::Rectangle<float> logoBox { 524.0f, 24.0f, 150.0f, 30.0f };
const juce::Rectangle<float> readoutWindow { 378.0f, 257.0f, 315.0f, 88.0f };
constexpr float readoutWindowCorner = 3.0f;
constexpr float dividerLeft = 388.0f, dividerRight = 683.0f, dividerY = 316.0f;
constexpr float collarRadius = 40.0f;
const juce::Point<float> collarCentres[] { { 426.0f, 178.0f }, { 536.0f, 178.0f }, { 646.0f, 178.0f } };

juce::Colour white (int alpha) { return juce::Colours::white.withAlpha ((juce::uint8) alpha); }
juce::Colour black (int alpha) { return juce::Colours::black.withAlpha ((juce::uint8) alpha); }

juce::Colour withAlpha (juce::Colour colour, float alpha)
{
    return colour.withAlpha ((juce::uint8) (alpha >= 1.0f ? 255 : juce::roundToInt (alpha * 255.0f)));
}

void drawPrinted (juce::Graphics& g, const PrintedText& t, float s)
{
    g.setFont (kivo4::brandFont (t.height * s, t.bold).withExtraKerningFactor (t.kerning));
    g.setColour (t.colour);
    g.drawText (t.text, t.box * s, t.placement, true);
}

void drawCaption (juce::Graphics& g, const char* text, float centreX, float s)
{
    // The font never drops below the caption's design height: at s = 0.8, the scaled 7.6 is raised
    // to 9.5, while at s = 1.5 the font grows to 14.25.
    g.setFont (kivo4::brandFont (std::max (captionHeight * s, captionHeight), false).withExtraKerningFactor (captionKerning));
    g.setColour (captionColour);
    const auto box = juce::Rectangle<float> (captionBoxWidth, captionBoxHeight).withCentre ({ centreX, captionY }) * s;
    g.drawText (text, box, juce::Justification::centred, true);
}

void paintGrain (juce::Graphics& g, int width, int height)
{
    for (int y = 0; y < height; ++y)
    {
        // The fine octave repeats every 3 rows and the broad one every 17. Their weights of 0.6
        // and 0.4 sum to 1, so n stays in [−1, 1] and a peaks at 0.013.
        const auto n = 0.6f * detail::grainNoise ((float) y / 3.0f, grainSeedFine) + 0.4f * detail::grainNoise ((float) y / 17.0f, grainSeedBroad);
        const auto a = 0.013f * std::abs (n);

        // Rows below 0.0015 would round to alpha 0 anyway (0.0015 × 255 = 0.38), so skipping them
        // spares fills that would change nothing.
        if (a < 0.0015f)
            continue;

        g.setColour (withAlpha (n > 0.0f ? juce::Colours::white : juce::Colours::black, a));
        g.fillRect (0, y, width, 1);
    }
}

void paintStreaksAndStains (juce::Graphics& g, float width, float height)
{
    // A fixed seed and a fixed order of draws give the same streaks and stains every time. The
    // stains take their values from the generator after the streaks, so changing streakCount moves
    // every stain too.
    juce::Random random (streakSeed);

    for (int i = 0; i < streakCount; ++i)
    {
        const auto y = random.nextFloat() * height;
        const auto x = random.nextFloat() * width * 0.25f;
        // Each streak starts in the left quarter and runs half to all of the width, cut at the
        // right edge. For example, width 720, x = 100 and a draw of 0.9 ask for 684, which is cut
        // to 620.
        const auto length = std::min (width - x, (0.5f + 0.5f * random.nextFloat()) * width);
        const auto alpha = 0.008f + 0.01f * random.nextFloat();
        g.setColour (withAlpha (juce::Colours::white, alpha));
        g.fillRect (x, y, length, 1.0f);
    }

    for (int i = 0; i < stainCount; ++i)
    {
        const auto cx = random.nextFloat() * width;
        const auto cy = random.nextFloat() * height;
        const auto r = (0.05f + 0.13f * random.nextFloat()) * width;
        const auto colour = random.nextBool() ? juce::Colours::white : juce::Colours::black;
        const auto alpha = 0.008f * random.nextFloat();
        g.setGradientFill (juce::ColourGradient (withAlpha (colour, alpha), cx, cy, juce::Colours::transparentBlack, cx + r, cy + r, true));
        g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    }
}

// The logo is fitted to the height of logoBox first, then shrunk to the box's width if it is too
// wide. It is placed against the box's right edge and centred vertically.
void paintLogo (juce::Graphics& g, float s)
{
    const auto image = quarle::logo();
    const auto box = logoBox * s;

    if (! image.isValid() || box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;

    const auto imageWidth = (float) image.getWidth();
    const auto imageHeight = (float) image.getHeight();
    // For the 394 × 96 logo at s = 1, k = 30 / 96 = 0.3125 gives a width of 123.1, which fits the
    // 150-wide box. The logo's left edge therefore lands at 674 − 123.1 = 550.9.
    auto k = box.getHeight() / imageHeight;

    if (k * imageWidth > box.getWidth())
        k = box.getWidth() / imageWidth;

    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale (k).translated (box.getRight() - k * imageWidth,
                                                                               box.getY() + (box.getHeight() - k * imageHeight) / 2.0f));
}

void paintDialScale (juce::Graphics& g, const DialScale& dial, float s)
{
    const juce::Point<float> centre { dial.centreX * s, dial.centreY * s };
    const auto r = dial.radius * s;
    const auto thickness = std::max (1.1f * s, 1.0f);

    for (int k = 0; k <= dial.steps; ++k)
    {
        const auto major = k % dial.majorEvery == 0;
        // Angle 0 points straight up, since d = (sin, −cos) on a y-down screen. With 20 steps the
        // ticks are 13.5° apart, and the majors at k = 0, 10 and 20 fall at −135°, 0° and +135°.
        const auto theta = juce::degreesToRadians ((float) k * 270.0f / (float) dial.steps - 135.0f);
        const juce::Point<float> d { std::sin (theta), -std::cos (theta) };
        const auto reach = major ? 1.56f : 1.49f;

        g.setColour (theme::silkDim.withAlpha ((juce::uint8) (major ? 0xD9 : 0x8C)));
        // Ticks run from 1.42 r out to 1.56 r for majors or 1.49 r for minors; on the big dial, r
        // = 86 gives 122.1 to 134.2.
        g.drawLine ({ centre + d * (1.42f * r), centre + d * (reach * r) }, thickness);
    }
}

void paintCollars (juce::Graphics& g, float s)
{
    // The collar centres and radius match the three small dial scales, so each collar sits inside
    // its ring of ticks, which begins at 1.42 × 40.
    const auto collar = juce::ImageCache::getFromMemory (FyrelAssets::collar_small_png, FyrelAssets::collar_small_pngSize);

    for (const auto& centre : collarCentres)
        assets::drawStripFrame (g, collar, { centre * s, collarRadius * s });
}
} // namespace

void FyrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The pixel scale is at least 1, so a 720 × 440 window at scale 2 bakes 1440 × 880 pixels.
    // Rounding up with a floor of 1 keeps every physical pixel covered and the image never empty.
    const auto scale = std::max (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto bakeWidth = std::max (1, (int) std::ceil ((float) getWidth() * scale));
    const auto bakeHeight = std::max (1, (int) std::ceil ((float) getHeight() * scale));

    // The bake is redrawn only when it is missing or when the window size or the pixel scale has
    // changed; otherwise each paint just draws the cached image.
    if (! plateBake.isValid() || plateBake.getWidth() != bakeWidth || plateBake.getHeight() != bakeHeight || bakeScale != scale)
    {
        juce::Image bake (juce::Image::ARGB, bakeWidth, bakeHeight, true);

        {
            juce::Graphics bakeGraphics (bake);
            bakeGraphics.addTransform (juce::AffineTransform::scale (scale));
            paintPlateBake (bakeGraphics, getWidth(), getHeight());
        }

        plateBake = bake;
        bakeScale = scale;
    }

    g.drawImageTransformed (plateBake, juce::AffineTransform::scale (1.0f / scale));
}

void FyrelAudioProcessorEditor::paintPlateBake (juce::Graphics& g, int width, int height)
{
    const auto W = (float) width, H = (float) height;
    // Every design coordinate is multiplied by s; a window 1080 wide gives s = 1.5.
    const auto s = W / 720.0f;

    g.setColour (theme::plate);
    g.fillRect (0.0f, 0.0f, W, H);

    juce::ColourGradient sheen (white (0x0A), 0.0f, 0.0f, black (0x0F), 0.0f, H, false);
    sheen.addColour (0.35, white (0x02));
    g.setGradientFill (sheen);
    g.fillRect (0.0f, 0.0f, W, H);

    paintGrain (g, width, height);
    paintStreaksAndStains (g, W, H);

    // Light catches the top and left edges; the bottom and right fall into shadow.
    g.setColour (white (0x41));
    g.fillRect (0.0f, 0.0f, W, 1.0f);
    g.setColour (white (0x1D));
    g.fillRect (0.0f, 0.0f, 1.0f, H);
    g.setColour (black (0xA1));
    g.fillRect (0.0f, H - 1.0f, W, 1.0f);
    g.setColour (black (0x67));
    g.fillRect (W - 1.0f, 0.0f, 1.0f, H);

    for (const auto& screw : screws)
        paintScrew (g, screw.x * s, screw.y * s, screwRadius * s, screw.seed);

    drawPrinted (g, title, s);
    drawPrinted (g, subtitle, s);
    paintLogo (g, s);

    for (const auto& dial : dialScales)
        paintDialScale (g, dial, s);

    drawCaption (g, "AUTO", 490.0f, s);
    drawCaption (g, "POWER", 562.0f, s);

    const auto window = readoutWindow * s;
    g.setColour (juce::Colour (0xFF06080A));
    g.fillRoundedRectangle (window, readoutWindowCorner * s);
    g.setColour (juce::Colour (0xFF3B3D40));
    g.drawRoundedRectangle (window, readoutWindowCorner * s, 1.0f);

    if (dividerRight * s > dividerLeft * s)
    {
        g.setColour (juce::Colour (0xFF17191C));
        g.fillRect (dividerLeft * s, (float) juce::roundToInt (dividerY * s), dividerRight * s - dividerLeft * s, 1.0f);
    }

    paintCollars (g, s);
    drawPrinted (g, makerName, s);
}
