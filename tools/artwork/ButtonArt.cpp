#include "ButtonArt.h"

#include "FaceGeometry.h"
#include "Raster.h"
#include "editor/StripAnchors.h"

namespace fyrel::artwork
{
namespace
{
// In radii of the whole button. The widget shows the picture out to about 1.087 radii around
// the centre, so the shadow must be gone by then.
constexpr float lampEdge = 0.2f;
constexpr float capEdge = 0.76f;
constexpr float wellEdge = 0.83f;
constexpr float bezelInner = 0.87f;
constexpr float bezelTop = 0.935f;
constexpr float shadowEnd = 1.075f;

constexpr int samplesPerSide = 5;

const Vec3 lampRed = linearFromSrgb (0xFF1E2D);

struct Look
{
    bool pushed;
    bool lampOn;
};

Look lookOf (ButtonFace face) noexcept
{
    return {face == ButtonFace::down, face == ButtonFace::lit};
}

Material capFinish (bool pushed)
{
    Material m;
    m.albedo = linearFromSrgb (pushed ? 0x1B1C1F : 0x2E3035);
    m.sheen = {0.6f, 0.62f, 0.66f};
    m.ambient = 0.55f;
    m.diffuse = 0.85f;
    m.spun = pushed ? 0.1f : 0.3f;
    m.spunPower = 50.0f;
    m.gloss = pushed ? 0.05f : 0.14f;
    m.glossPower = 16.0f;
    m.mirror = pushed ? 0.03f : 0.07f;
    return m;
}

Material bezelFinish()
{
    Material m;
    m.albedo = linearFromSrgb (0x1C1D20);
    m.sheen = {0.6f, 0.62f, 0.66f};
    m.ambient = 0.5f;
    m.diffuse = 0.8f;
    m.spun = 0.2f;
    m.spunPower = 40.0f;
    m.mirror = 0.3f;
    return m;
}

/** The lamp's light on the cap and in the gap around it. */
Vec3 lampGlow (float distanceFromLamp)
{
    return lampRed * (0.3f * std::exp (-distanceFromLamp / 0.1f));
}

Vec3 lampAt (const FacePoint& p, const Look& look, Vec3 capNormal)
{
    // A domed lens of dark red glass that shows a glint of the studio when it is off.
    const auto t = p.r / lampEdge;
    const auto lensNormal = revolvedNormal (p.ex, p.ey, -0.9f * t, 0.0f);

    Material glass;
    glass.albedo = linearFromSrgb (0x2A0609);
    glass.ambient = 0.5f;
    glass.diffuse = 0.5f;
    glass.gloss = 0.9f;
    glass.glossPower = 90.0f;
    glass.mirror = 0.25f;

    auto colour = lit (glass, lensNormal);

    if (look.lampOn)
    {
        const auto core = 1.0f - smoothstep (0.0f, 1.0f, t);
        colour = colour * 0.4f + lampRed * (1.1f + 1.4f * core) + Vec3{0.5f, 0.25f, 0.25f} * (core * core);
    }

    // The lens sits in a thin dark ring cut into the cap.
    const auto seat = smoothstep (0.82f, 1.0f, t);
    return mix (colour, lit (capFinish (look.pushed), capNormal) * 0.3f, seat);
}

Vec3 capAt (const FacePoint& p, const Look& look)
{
    const Vec3 grain{-p.ey, p.ex, 0.0f};
    const auto edge = smoothstep (capEdge - 0.09f, capEdge, p.r);
    const auto normal = revolvedNormal (p.ex, p.ey, -0.22f * p.r - 2.2f * edge * edge, 0.0f);

    auto colour = p.r < lampEdge ? lampAt (p, look, normal) : lit (capFinish (look.pushed), normal, grain);

    if (look.pushed)
    {
        // Sunk into the bezel: its upper-left wall shades the cap's upper-left edge.
        const auto key = Studio::key();
        const auto depth = 0.22f / key.z;
        const auto reach = std::hypot (p.u + key.x * depth, p.v + key.y * depth);
        colour = colour * (1.0f - 0.8f * smoothstep (wellEdge - 0.1f, wellEdge, reach));
        colour = colour * (1.0f - 0.5f * smoothstep (0.4f, capEdge, p.r));
    }

    if (look.lampOn && p.r >= lampEdge)
        colour = colour + lampGlow (p.r - lampEdge);

    return colour;
}

Sample buttonAt (const FacePoint& p, const Look& look)
{
    if (p.r > 1.0f)
    {
        // The bezel stands on the plate: a short soft shadow, gone before the widget's edge.
        const auto dx = p.u - Studio::shadowDx (0.025f);
        const auto dy = p.v - Studio::shadowDy (0.025f);
        const auto drop = 0.65f * (1.0f - smoothstep (0.97f, shadowEnd, std::sqrt (dx * dx + dy * dy)));
        return shade (drop * (1.0f - smoothstep (shadowEnd - 0.02f, shadowEnd, p.r)));
    }

    if (p.r < capEdge)
        return opaque (capAt (p, look));

    const Vec3 grain{-p.ey, p.ex, 0.0f};

    if (p.r < wellEdge)
    {
        // The gap between cap and bezel; the lamp's light leaks into it.
        auto dark = linearFromSrgb (0x060607) * (look.pushed ? 0.6f : 1.0f);

        // A light pipe around the cap carries the lamp's light: a red ring when it is lit.
        if (look.lampOn)
            dark = dark + lampRed * (0.8f + 0.6f * std::sin (juce::MathConstants<float>::pi * (p.r - capEdge) / (wellEdge - capEdge)));

        return opaque (dark);
    }

    const auto bezel = bezelFinish();

    if (p.r < bezelInner)
        return opaque (lit (bezel, revolvedNormal (p.ex, p.ey, 1.3f, 0.0f), grain));

    if (p.r < bezelTop)
        return opaque (lit (bezel, revolvedNormal (p.ex, p.ey, -0.05f, 0.0f), grain));

    const auto t = (p.r - bezelTop) / (1.0f - bezelTop);
    return opaque (lit (bezel, revolvedNormal (p.ex, p.ey, -std::tan (mix (0.3f, 1.4f, t)), 0.0f), grain));
}
} // namespace

juce::Image renderButton (ButtonFace face, int imageSize)
{
    using namespace fyrel::hw::assets;
    const FaceGeometry geometry (imageSize, buttonCentreX, buttonCentreY, buttonFaceRadius);
    const auto look = lookOf (face);

    return rasterise (imageSize, samplesPerSide, [&] (float x, float y)
                      { return buttonAt (geometry.at (x, y), look); });
}
} // namespace fyrel::artwork
