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

constexpr float lumpSize = 0.085f;
constexpr int samplesPerSide = 3;

/** The nearest and second-nearest lump centres of a jittered grid (Worley's cellular noise). */
struct Lumps
{
    float nearest = 1.0e9f, second = 1.0e9f;
    float towardsX = 0.0f, towardsY = 0.0f; // from the nearest centre to the point
    float heat = 0.0f;                      // the nearest lump's own character, 0 to 1
    float ash = 0.0f;
    float facetX = 0.0f, facetY = 0.0f; // the tilt of the nearest lump's broken face
};

Lumps lumpsAt (float u, float v)
{
    // A slow warp of the plane bends the cells' straight borders, so the lumps look broken
    // rather than tiled.
    const auto qx = u / lumpSize + 0.7f * (valueNoise (u * 9.0f, v * 9.0f, 606u) - 0.5f);
    const auto qy = v / lumpSize + 0.7f * (valueNoise (u * 9.0f, v * 9.0f, 707u) - 0.5f);
    const auto cx = (int) std::floor (qx);
    const auto cy = (int) std::floor (qy);
    Lumps l;

    for (int j = cy - 1; j <= cy + 1; ++j)
    {
        for (int i = cx - 1; i <= cx + 1; ++i)
        {
            const auto fx = (float) i + 0.1f + 0.8f * hash01 (i, j, 101u);
            const auto fy = (float) j + 0.1f + 0.8f * hash01 (i, j, 202u);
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
        {0.15f, {0.10f, 0.004f, 0.0f}},
        {0.35f, {0.50f, 0.035f, 0.004f}},
        {0.60f, {1.25f, 0.20f, 0.018f}},
        {0.80f, {2.1f, 0.66f, 0.07f}},
        {1.00f, {3.0f, 1.5f, 0.42f}},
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
    return warm * (0.9f * std::pow (glow, 1.4f) * std::exp (-distance / 0.05f));
}

Material coalFinish (const Lumps& l, float crust)
{
    Material m;
    const auto coal = linearFromSrgb (0x100F0E) * (0.75f + 0.5f * l.heat);
    const auto ash = linearFromSrgb (0x2E2C2A);
    m.albedo = mix (coal, ash, crust);
    m.ambient = 0.45f;
    m.diffuse = 0.9f;
    // Charcoal has a dull sheen: a glint on the few faces turned to the light.
    m.gloss = 0.3f;
    m.glossPower = 140.0f;
    return m;
}

Vec3 coalsAt (const FacePoint& p, float glow)
{
    const auto l = lumpsAt (p.u, p.v);
    const auto crack = 1.0f - smoothstep (0.0f, 0.16f, l.second - l.nearest);
    const auto rim = smoothstep (0.2f, 0.65f, l.nearest);
    const auto grit = valueNoise (p.u * 55.0f, p.v * 55.0f, 505u);

    // Some lumps carry a crust of grey ash on top, which stays dark while the rest burns.
    const auto crust = smoothstep (0.45f, 0.9f, l.ash) * (1.0f - rim) * (0.6f + 0.4f * grit);

    // Each lump is a broken, slightly rounded face; the cracks between them fall away into the
    // bed.
    const auto normal = normalised ({0.5f * l.towardsX + 1.1f * l.facetX, 0.5f * l.towardsY + 1.1f * l.facetY, 1.0f});
    auto surface = lit (coalFinish (l, crust), normal) * (1.0f - 0.8f * crack);

    // The bed is darker towards the walls, which hide it from the room.
    const auto middle = (innerWall + outerWall) * 0.5f;
    const auto halfWidth = (outerWall - innerWall) * 0.5f;
    const auto nearWall = smoothstep (0.5f, 1.0f, std::abs (p.r - middle) / halfWidth);
    surface = surface * (1.0f - 0.6f * nearWall);

    if (glow <= 0.0f)
        return surface;

    // The cracks catch first and burn hottest; the lumps glow more dully, most at their edges
    // and on the few hot ones, and the ash crusts stay dark.
    const auto hotLump = smoothstep (0.72f, 1.0f, l.heat);
    const auto lumpHeat = clamp01 (0.15f + 0.7f * rim * rim + 0.4f * hotLump + 0.12f * grit - 0.5f * crust);
    const auto inCrack = 1.0f - smoothstep (0.0f, 0.09f, l.second - l.nearest);
    const auto crackTemperature = 0.95f * std::pow (glow, 0.75f);
    const auto lumpTemperature = clamp01 (glow * 0.82f * lumpHeat - 0.12f * (1.0f - glow));
    const auto temperature = mix (lumpTemperature, crackTemperature, inCrack) * (1.0f - 0.3f * nearWall);
    const auto burning = smoothstep (0.0f, 0.3f, temperature);

    return surface * (1.0f - 0.6f * burning) + emberColour (temperature);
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
