#include "KnobArt.h"

#include "FaceGeometry.h"
#include "Raster.h"
#include "editor/StripAnchors.h"

namespace fyrel::artwork
{
namespace
{
/** The shape of a knob, in radii of its face, from the centre out: a gently domed top turned on
    a lathe, a polished chamfer, a dark groove, a knurled skirt and a rounded rim. */
struct KnobDesign
{
    float capEdge;
    float chamferEdge;
    float grooveEdge;
    float skirtEdge;
    int flutes;
    float fluteDepth;
    float pointerFrom, pointerTo, pointerHalfWidth;
    float markFrom, markTo, markHalfWidth;
    float height; // sets how far the drop shadow falls
};

// The large knob carries finer knurling; the small ones a wider pointer, so that it still reads
// at 80 pixels across.
constexpr KnobDesign heroDesign{0.64f, 0.70f, 0.735f, 0.95f, 48, 0.85f, 0.11f, 0.585f, 0.030f, 0.775f, 0.925f, 0.020f, 0.12f};
constexpr KnobDesign smallDesign{0.62f, 0.69f, 0.730f, 0.94f, 40, 0.85f, 0.10f, 0.560f, 0.046f, 0.765f, 0.915f, 0.030f, 0.12f};

constexpr int samplesPerSide = 4;

const KnobDesign& designFor (KnobKind kind) noexcept
{
    return kind == KnobKind::hero ? heroDesign : smallDesign;
}

struct Finishes
{
    Material top, chamfer, groove, skirt, rim, paint;
};

const Finishes& finishes()
{
    static const Finishes f = []
    {
        Finishes m;
        const Vec3 steel{0.60f, 0.62f, 0.66f};

        m.top.albedo = linearFromSrgb (0x2C2E33);
        m.top.sheen = steel;
        m.top.ambient = 0.55f;
        m.top.diffuse = 0.85f;
        m.top.spun = 0.34f;
        m.top.spunPower = 70.0f;
        m.top.gloss = 0.10f;
        m.top.glossPower = 18.0f;
        m.top.mirror = 0.05f;

        m.chamfer.albedo = linearFromSrgb (0x1A1B1E);
        m.chamfer.sheen = steel;
        m.chamfer.ambient = 0.4f;
        m.chamfer.diffuse = 0.6f;
        m.chamfer.mirror = 0.55f;

        m.groove.albedo = linearFromSrgb (0x0C0D0F);
        m.groove.ambient = 0.3f;
        m.groove.diffuse = 0.4f;

        m.skirt.albedo = linearFromSrgb (0x1D1E21);
        m.skirt.sheen = steel;
        m.skirt.ambient = 0.5f;
        m.skirt.diffuse = 0.8f;
        m.skirt.gloss = 0.30f;
        m.skirt.glossPower = 24.0f;
        m.skirt.mirror = 0.10f;

        m.rim = m.skirt;
        m.rim.mirror = 0.22f;

        m.paint.albedo = linearFromSrgb (0xE8E4DA) * 0.92f;
        m.paint.ambient = 0.78f;
        m.paint.diffuse = 0.42f;
        m.paint.gloss = 0.06f;
        m.paint.glossPower = 12.0f;
        return m;
    }();

    return f;
}

/** The soft shadow a round body of the given height throws onto the plate around it, with the
    darker contact shadow where it stands. It ends before 1.4 face radii, where the plate's dial
    ticks begin. */
Sample shadowAround (const FacePoint& p, float height, float contactReach)
{
    const auto dx = p.u - Studio::shadowDx (height);
    const auto dy = p.v - Studio::shadowDy (height);
    const auto drop = 0.72f * (1.0f - smoothstep (0.84f, 1.24f, std::sqrt (dx * dx + dy * dy)));
    const auto contact = 0.55f * (1.0f - smoothstep (1.0f, contactReach, p.r));
    return shade (1.0f - (1.0f - drop) * (1.0f - contact));
}

/** A bank of straight knurls: the slope across them, in facets that turn with the knob. */
float knurlSlope (const KnobDesign& d, float theta) noexcept
{
    return d.fluteDepth * std::tanh (12.0f * std::sin ((float) d.flutes * theta));
}

/** A painted line with a fine engraved edge around it: how much paint covers the point, and how
    much of the engraved edge shows. */
struct Inlay
{
    float paint = 0.0f;
    float edge = 0.0f;
};

Inlay inlayAt (float distance, float halfWidth) noexcept
{
    const auto engraved = 0.35f * halfWidth;
    Inlay inlay;
    inlay.paint = distance <= halfWidth ? 1.0f : 0.0f;
    inlay.edge = distance > halfWidth && distance <= halfWidth + engraved ? 1.0f : 0.0f;
    return inlay;
}

Vec3 withInlay (Vec3 surface, Vec3 normal, Inlay inlay)
{
    if (inlay.paint > 0.0f)
        return lit (finishes().paint, normal);

    if (inlay.edge > 0.0f)
        return surface * 0.35f;

    return surface;
}

Sample knobAt (const KnobDesign& d, const FacePoint& p, float turn)
{
    if (p.r > 1.0f)
        return shadowAround (p, d.height, 1.09f);

    const auto& m = finishes();
    const auto theta = p.bearing() - turn;
    const Vec3 grain{-p.ey, p.ex, 0.0f};
    Vec3 normal;
    Vec3 colour;

    if (p.r < d.capEdge)
    {
        normal = revolvedNormal (p.ex, p.ey, -0.12f * p.r, 0.0f);
        colour = lit (m.top, normal, grain);

        const auto inlay = inlayAt (distanceToPointer (p, turn, d.pointerFrom, d.pointerTo), d.pointerHalfWidth);
        colour = withInlay (colour, normal, inlay);
    }
    else if (p.r < d.chamferEdge)
    {
        normal = revolvedNormal (p.ex, p.ey, -0.42f, 0.0f);
        colour = lit (m.chamfer, normal, grain);
    }
    else if (p.r < d.grooveEdge)
    {
        const auto t = (p.r - d.chamferEdge) / (d.grooveEdge - d.chamferEdge);
        normal = revolvedNormal (p.ex, p.ey, mix (-2.5f, 2.5f, t), 0.0f);
        colour = lit (m.groove, normal);
    }
    else if (p.r < d.skirtEdge)
    {
        const auto t = (p.r - d.grooveEdge) / (d.skirtEdge - d.grooveEdge);
        // The knurls rise out of the groove over the first part of the skirt.
        const auto depth = smoothstep (0.0f, 0.18f, t);
        normal = revolvedNormal (p.ex, p.ey, -0.22f - 0.2f * t, depth * knurlSlope (d, theta));
        colour = lit (m.skirt, normal, grain);

        const auto inlay = inlayAt (distanceToPointer (p, turn, d.markFrom, d.markTo), d.markHalfWidth);
        colour = withInlay (colour, normal, inlay);
    }
    else
    {
        const auto t = (p.r - d.skirtEdge) / (1.0f - d.skirtEdge);
        const auto tilt = mix (0.45f, 1.45f, t);
        normal = revolvedNormal (p.ex, p.ey, -std::tan (tilt), (1.0f - t) * knurlSlope (d, theta));
        colour = lit (m.rim, normal, grain);
    }

    return opaque (colour);
}

/** A flange of turned metal around the knob's hole: a short inner wall, a flat top, a polished
    outer chamfer and a small shadow on the plate. */
Sample collarAt (const FacePoint& p)
{
    constexpr float hole = 0.97f;
    constexpr float wallEdge = 1.01f;
    constexpr float topEdge = 1.12f;
    constexpr float chamferEdge = 1.175f;
    constexpr float outerEdge = 1.2f;

    if (p.r < hole)
        return {};

    if (p.r > outerEdge)
    {
        const auto dx = p.u - Studio::shadowDx (0.03f);
        const auto dy = p.v - Studio::shadowDy (0.03f);
        const auto spread = std::sqrt (dx * dx + dy * dy);
        return shade (0.6f * (1.0f - smoothstep (outerEdge - 0.01f, outerEdge + 0.06f, spread)));
    }

    const auto& m = finishes();
    const Vec3 grain{-p.ey, p.ex, 0.0f};
    auto top = m.top;
    top.albedo = linearFromSrgb (0x232428);
    top.spun = 0.22f;
    top.spunPower = 50.0f;

    if (p.r < wallEdge)
        return opaque (lit (m.groove, revolvedNormal (p.ex, p.ey, 2.2f, 0.0f)) * 0.6f);

    if (p.r < topEdge)
    {
        const auto rings = valueNoise (p.r * 70.0f, 2.5f, 19u);
        return opaque (lit (top, revolvedNormal (p.ex, p.ey, -0.04f, 0.0f), grain) * (0.95f + 0.1f * rings));
    }

    if (p.r < chamferEdge)
        return opaque (lit (m.chamfer, revolvedNormal (p.ex, p.ey, -0.42f, 0.0f), grain));

    return opaque (lit (m.rim, revolvedNormal (p.ex, p.ey, -3.0f, 0.0f), grain));
}

FaceGeometry stripGeometry (int imageSize)
{
    using namespace fyrel::hw::assets;
    return {imageSize, stripCentreX, stripCentreY, stripFaceRadius};
}
} // namespace

juce::Image renderKnob (KnobKind kind, int imageSize, float turn)
{
    const auto& design = designFor (kind);
    const auto geometry = stripGeometry (imageSize);

    return rasterise (imageSize, samplesPerSide, [&] (float x, float y)
                      { return knobAt (design, geometry.at (x, y), turn); });
}

juce::Image renderCollar (int imageSize)
{
    const auto geometry = stripGeometry (imageSize);

    return rasterise (imageSize, samplesPerSide, [&] (float x, float y)
                      { return collarAt (geometry.at (x, y)); });
}
} // namespace fyrel::artwork
