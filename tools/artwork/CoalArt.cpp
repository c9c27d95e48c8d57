#include "CoalArt.h"

#include "FaceGeometry.h"
#include "Raster.h"
#include "editor/StripAnchors.h"

namespace fyrel::artwork
{
namespace
{
// The channel, in radii of the knob's face: it starts just outside the knob and ends before the
// plate's dial ticks, which begin at 1.42.
constexpr float innerLip = 1.02f;
constexpr float innerWall = 1.04f;
constexpr float outerWall = 1.315f;
constexpr float outerLip = 1.345f;
constexpr float plateEdge = 1.36f;

constexpr float lumpSize = 0.075f;
constexpr int samplesPerSide = 3;

/** Value noise summed over octaves, each at twice the frequency and half the weight, in [0, 1]. */
float fractalNoise (float x, float y, int octaves, std::uint32_t seed)
{
    auto sum = 0.0f, weight = 0.5f, total = 0.0f;

    for (int octave = 0; octave < octaves; ++octave)
    {
        sum += weight * valueNoise (x, y, seed + 97u * (std::uint32_t) octave);
        total += weight;
        x *= 2.03f;
        y *= 2.03f;
        weight *= 0.5f;
    }

    return sum / total;
}

/** The nearest and second-nearest lump centres of a jittered grid (Worley's cellular noise). */
struct Lumps
{
    float nearest = 1.0e9f, second = 1.0e9f;
    float towardsX = 0.0f, towardsY = 0.0f; // from the nearest centre to the point
    float heat = 0.0f;                      // the nearest lump's own character, 0 to 1
    float ash = 0.0f;
    float facetX = 0.0f, facetY = 0.0f; // the tilt of the nearest lump's broken face

    /** How far into the gap between two lumps the point lies: 0 on the seam, growing inwards. */
    float gap() const noexcept { return second - nearest; }
};

Lumps lumpsAt (float u, float v)
{
    // A strong, two-scale warp of the plane bends the cells' borders and varies their size, so
    // the lumps look broken rather than tiled.
    const auto warpX = 1.1f * (fractalNoise (u * 7.0f, v * 7.0f, 2, 606u) - 0.5f);
    const auto warpY = 1.1f * (fractalNoise (u * 7.0f, v * 7.0f, 2, 707u) - 0.5f);
    const auto qx = u / lumpSize + warpX;
    const auto qy = v / lumpSize + warpY;
    const auto cx = (int) std::floor (qx);
    const auto cy = (int) std::floor (qy);
    Lumps l;

    for (int j = cy - 1; j <= cy + 1; ++j)
    {
        for (int i = cx - 1; i <= cx + 1; ++i)
        {
            const auto fx = (float) i + 0.02f + 0.96f * hash01 (i, j, 101u);
            const auto fy = (float) j + 0.02f + 0.96f * hash01 (i, j, 202u);
            const auto dx = qx - fx;
            const auto dy = qy - fy;
            const auto d = std::sqrt (dx * dx + dy * dy);

            if (d < l.nearest)
            {
                l.second = l.nearest;
                l.nearest = d;
                l.towardsX = dx;
                l.towardsY = dy;
                l.heat = hash01 (i, j, 303u);
                l.ash = hash01 (i, j, 404u);
                l.facetX = hash01 (i, j, 808u) - 0.5f;
                l.facetY = hash01 (i, j, 909u) - 0.5f;
            }
            else if (d < l.second)
            {
                l.second = d;
            }
        }
    }

    return l;
}

/** Black-body colours from dull red through orange to yellow, in linear light above 1 where the
    coals are hottest; the encoder's shoulder rolls them off. */
Vec3 emberColour (float temperature)
{
    struct Stop
    {
        float at;
        Vec3 colour;
    };

    static const Stop stops[]{
        {0.00f, {0.0f, 0.0f, 0.0f}},
        {0.15f, {0.07f, 0.004f, 0.0f}},
        {0.35f, {0.42f, 0.03f, 0.003f}},
        {0.60f, {1.15f, 0.19f, 0.016f}},
        {0.80f, {2.0f, 0.62f, 0.06f}},
        {1.00f, {2.8f, 1.35f, 0.34f}},
    };

    const auto t = clamp01 (temperature);

    for (size_t k = 1; k < std::size (stops); ++k)
        if (t <= stops[k].at)
            return mix (stops[k - 1].colour, stops[k].colour, (t - stops[k - 1].at) / (stops[k].at - stops[k - 1].at));

    return stops[std::size (stops) - 1].colour;
}

/** The light the coals give off around them, falling off with distance from the channel. */
Vec3 spill (float glow, float distance)
{
    const Vec3 warm{1.0f, 0.30f, 0.05f};
    // The bed takes a while to catch (see coalsAt), and so does the light it sheds.
    return warm * (0.9f * std::pow (glow, 2.2f) * std::exp (-distance / 0.05f));
}

/** Charcoal at rest: nearly black, warm rather than blue, matte with a fine grain and only a dull
    sheen, with grey ash on some lumps. */
Vec3 charcoalAt (const FacePoint& p, const Lumps& l, float crust, float grain)
{
    Material m;
    const auto coal = linearFromSrgb (0x0D0B0A) * (0.7f + 0.45f * l.heat) * (0.7f + 0.6f * grain);
    m.albedo = mix (coal, linearFromSrgb (0x2C2926) * (0.8f + 0.4f * grain), crust);
    m.sheen = {0.8f, 0.72f, 0.64f};
    m.ambient = 0.35f;
    m.diffuse = 0.8f;
    m.gloss = 0.035f * (1.0f - crust);
    m.glossPower = 12.0f;

    // Each lump is a broken, slightly rounded face, roughened by the grain; the seams between
    // them fall away into the bed.
    const auto roughX = valueNoise (p.u * 140.0f, p.v * 140.0f, 111u) - 0.5f;
    const auto roughY = valueNoise (p.u * 140.0f, p.v * 140.0f, 222u) - 0.5f;
    const auto normal = normalised ({0.45f * l.towardsX + 0.9f * l.facetX + 0.5f * roughX,
                                     0.45f * l.towardsY + 0.9f * l.facetY + 0.5f * roughY, 1.0f});
    const auto seam = 1.0f - smoothstep (0.0f, 0.22f, l.gap());
    return lit (m, normal) * (1.0f - 0.85f * seam);
}

Vec3 coalsAt (const FacePoint& p, float glow)
{
    const auto l = lumpsAt (p.u, p.v);
    const auto grain = fractalNoise (p.u * 60.0f, p.v * 60.0f, 3, 505u);
    const auto rim = smoothstep (0.15f, 0.7f, l.nearest);

    // Some lumps carry a crust of grey ash on top, which stays dull while the rest burns.
    const auto crust = smoothstep (0.5f, 0.95f, l.ash) * (1.0f - rim) * (0.5f + 0.5f * grain);
    auto surface = charcoalAt (p, l, crust, grain);

    // The bed is darker towards the walls, which hide it from the room.
    const auto middle = (innerWall + outerWall) * 0.5f;
    const auto halfWidth = (outerWall - innerWall) * 0.5f;
    const auto nearWall = smoothstep (0.5f, 1.0f, std::abs (p.r - middle) / halfWidth);
    surface = surface * (1.0f - 0.6f * nearWall);

    if (glow <= 0.0f)
        return surface;

    // The bed catches in patches: a slow field decides where it burns first and hottest, so as
    // the glow rises the fire spreads unevenly instead of lighting every lump at once.
    const auto field = fractalNoise (p.u * 5.0f + 3.1f, p.v * 5.0f - 1.7f, 3, 1234u);
    const auto kindling = clamp01 (0.7f * field + 0.3f * l.heat);
    const auto alight = smoothstep (1.0f - 0.95f * kindling, 1.45f - 0.95f * kindling, glow * 1.3f);

    // Fire lives in some of the gaps between the lumps, in seams of uneven width that fade softly
    // into the lumps around them; other seams stay dark. Some lumps burn through, mottled and
    // hottest towards their edges; others only smoulder, and ash crusts stay dull.
    const auto seamWidth = 0.05f + 0.2f * fractalNoise (p.u * 16.0f, p.v * 16.0f, 2, 4321u);
    const auto seamBurns = smoothstep (0.35f, 0.65f, fractalNoise (p.u * 11.0f, p.v * 11.0f, 2, 2468u));
    const auto inSeam = std::exp (-l.gap() / seamWidth) * seamBurns;
    const auto mottle = fractalNoise (p.u * 30.0f, p.v * 30.0f, 3, 8765u);
    const auto burnsThrough = smoothstep (0.45f, 0.9f, l.heat + 0.35f * (field - 0.5f));
    const auto smoulder = clamp01 ((0.2f + 0.6f * burnsThrough) * (0.55f + 0.45f * rim) * (0.6f + 0.6f * mottle) - 0.6f * crust);
    const auto heat = std::max (0.85f * inSeam, smoulder);

    // A dim underglow shows through everywhere once the bed is well alight, so the hot areas run
    // into each other softly; at full glow the hottest spots only just reach yellow.
    const auto underglow = 0.22f * smoothstep (0.35f, 1.0f, glow) * field;
    const auto temperature = clamp01 ((alight * heat * (0.5f + 0.42f * glow) + underglow) * (1.0f - 0.35f * nearWall));

    // A burning surface gives off its own light and no longer shows the room's; the lumps that
    // do not burn are lit by the fire around them rather than by the cold room.
    const auto burning = smoothstep (0.05f, 0.35f, temperature);
    const auto firelit = mix (Vec3{1.0f, 1.0f, 1.0f}, Vec3{1.25f, 0.5f, 0.22f}, std::sqrt (glow));
    const auto firelight = Vec3{0.05f, 0.012f, 0.002f} * (glow * glow * (0.3f + 0.7f * field));
    return surface * firelit * (1.0f - 0.92f * burning) + firelight * (1.0f - burning) + emberColour (temperature);
}

Sample ringAt (const FacePoint& p, float glow)
{
    const auto glowAt = [glow] (float distance)
    { return spill (glow, distance); };

    if (p.r < innerLip)
    {
        // The thin band of plate between the knob and the channel: only the glow reaches it.
        const auto light = glowAt (innerLip - p.r);
        const auto a = clamp01 (std::max ({light.x, light.y, light.z}));
        return {light, a};
    }

    if (p.r > plateEdge)
    {
        // Faded out before the picture's top edge, so the halo never ends in a straight cut.
        const auto light = glowAt (p.r - plateEdge) * (1.0f - smoothstep (1.40f, 1.465f, p.r));
        const auto a = clamp01 (light.x);
        return {light, a};
    }

    Material metal;
    metal.albedo = linearFromSrgb (0x1B1C1F);
    metal.sheen = {0.6f, 0.62f, 0.66f};
    metal.ambient = 0.4f;
    metal.diffuse = 0.7f;
    metal.mirror = 0.35f;

    // The walls and lips of the channel see the coals and take their colour.
    const auto wallGlow = glowAt (0.0f) * 0.35f;

    if (p.r < innerWall)
    {
        const auto slope = p.r < innerWall - 0.01f ? -1.2f : -3.0f;
        return opaque (lit (metal, revolvedNormal (p.ex, p.ey, slope, 0.0f)) + wallGlow);
    }

    if (p.r > outerWall)
    {
        const auto slope = p.r > outerLip ? 1.2f : 3.0f;
        return opaque (lit (metal, revolvedNormal (p.ex, p.ey, slope, 0.0f)) + wallGlow);
    }

    return opaque (coalsAt (p, glow));
}
} // namespace

juce::Image renderCoalRing (int imageSize, float glow)
{
    using namespace fyrel::hw::assets;
    const FaceGeometry geometry (imageSize, stripCentreX, stripCentreY, stripFaceRadius);

    return rasterise (imageSize, samplesPerSide, [&] (float x, float y)
                      {
                          const auto p = geometry.at (x, y);

                          // The knob covers everything inside its rim, and no light reaches
                          // beyond the channel's halo.
                          if (p.r < 0.97f || p.r > 1.47f)
                              return Sample{};

                          return ringAt (p, glow); });
}
} // namespace fyrel::artwork
