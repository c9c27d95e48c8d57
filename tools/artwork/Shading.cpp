/*
 * Converts between sRGB bytes and linear light, lights surface points under the one studio light,
 * and makes deterministic noise for the artwork. lit combines an ambient sky term, diffuse key
 * light and up to three specular terms (round gloss, turned-groove highlight, mirrored
 * environment), all scaled by the material's sheen. srgbByteFromLinear is the last step for every
 * channel and rolls highlights off before the sRGB curve. hash01 feeds valueNoise, which blends
 * four lattice values per cell.
 */
#include "Shading.h"

namespace fyrel::artwork
{
namespace
{
float srgbToLinear (float c) noexcept
{
    return c <= 0.04045f ? c / 12.92f : std::pow ((c + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb (float c) noexcept
{
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow (c, 1.0f / 2.4f) - 0.055f;
}

std::uint32_t mixBits (std::uint32_t h) noexcept
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}
} // namespace

// The channel in bits 16–23 is red, 8–15 green and 0–7 blue; any bits above 23 are ignored.
Vec3 linearFromSrgb (std::uint32_t rgb) noexcept
{
    const auto channel = [rgb] (int shift)
    { return srgbToLinear ((float) ((rgb >> shift) & 0xFFu) / 255.0f); };

    return {channel (16), channel (8), channel (0)};
}

std::uint8_t srgbByteFromLinear (float linear) noexcept
{
    // Above the knee, values approach 1.0 asymptotically. Linear 1.0 gives 0.72 + 0.28 × (1 − e⁻¹)
    // ≈ 0.897 before the sRGB curve, so values of 1.0 and above still keep distinct bytes, and no
    // input passes 1.0 before clamping.
    constexpr float knee = 0.72f;
    constexpr float headroom = 1.0f - knee;

    auto x = std::max (0.0f, linear);

    if (x > knee)
        x = knee + headroom * (1.0f - std::exp (-(x - knee) / headroom));

    return (std::uint8_t) std::lround (255.0f * clamp01 (linearToSrgb (x)));
}

Vec3 Studio::key() noexcept
{
    // Computed once on first call and then reused; the vector is normalised here so callers can
    // dot it directly.
    static const Vec3 direction = normalised ({-0.33f, -0.57f, 0.75f});
    return direction;
}

float Studio::environment (Vec3 normal) noexcept
{
    // The mirror direction of a view straight into the screen.
    const Vec3 reflected{2.0f * normal.z * normal.x, 2.0f * normal.z * normal.y, 2.0f * normal.z * normal.z - 1.0f};

    // The soft box appears only where the reflected ray lies within roughly the cosine range
    // 0.78–0.96 of the key. A flat face (normal 0,0,1) reflects straight back (dot with the key ≈
    // 0.75), so it gets no soft box, a ceiling term of only about 0.005 and a total near 0.04.
    const auto softBox = 1.7f * smoothstep (0.78f, 0.96f, dot (reflected, key()));
    // The edges are given high to low, so this rises as reflected.y falls from 0.1 to −0.85, that
    // is, as the ray points up the screen.
    const auto ceiling = 0.16f * smoothstep (0.1f, -0.85f, reflected.y);
    const auto room = 0.035f;
    return softBox + ceiling + room;
}

Vec3 lit (const Material& material, Vec3 normal, Vec3 grain) noexcept
{
    const auto light = Studio::key();
    const Vec3 viewer{0.0f, 0.0f, 1.0f};
    const auto halfway = normalised (light + viewer);

    const auto facing = std::max (0.0f, dot (normal, light));
    // Faces tilted upward (normal.y = −1) get the full sky of 1.0, flat faces 0.775 and downward
    // faces 0.55.
    const auto sky = 0.55f + 0.45f * clamp01 (0.5f - 0.5f * normal.y);

    auto colour = material.albedo * (material.ambient * sky + material.diffuse * facing);
    auto specular = 0.0f;

    if (material.gloss > 0.0f)
        specular += material.gloss * std::pow (std::max (0.0f, dot (normal, halfway)), material.glossPower);

    if (material.spun > 0.0f)
    {
        // A turned surface scatters light across its grooves: the highlight is where the grain
        // runs square to the halfway vector (Kajiya and Kay's hair model).
        const auto along = dot (grain, halfway);
        const auto across = std::sqrt (std::max (0.0f, 1.0f - along * along));
        // The min(1, 4 × facing) factor fades the groove highlight out on faces turned away from
        // the key, reaching full strength once facing reaches 0.25.
        specular += material.spun * std::pow (across, material.spunPower) * std::min (1.0f, 4.0f * facing);
    }

    if (material.mirror > 0.0f)
        specular += material.mirror * Studio::environment (normal);

    return colour + material.sheen * specular;
}

float hash01 (int x, int y, std::uint32_t seed) noexcept
{
    // The seed is mixed first and then folded into y and then x, so neighbouring coordinates and
    // seeds give unrelated values.
    const auto h = mixBits ((std::uint32_t) x * 0x8DA6B343u ^ mixBits ((std::uint32_t) y * 0xD8163841u ^ mixBits (seed)));
    // Only the top 24 bits are kept, which a float holds exactly; dividing by 2^24 keeps the
    // result below 1.
    return (float) (h >> 8) / 16777216.0f;
}

float valueNoise (float x, float y, std::uint32_t seed) noexcept
{
    // floor rather than truncation keeps lattice cells one unit wide for negative coordinates too.
    const auto fx = std::floor (x);
    const auto fy = std::floor (y);
    const auto ix = (int) fx;
    const auto iy = (int) fy;
    const auto tx = smoothstep (0.0f, 1.0f, x - fx);
    const auto ty = smoothstep (0.0f, 1.0f, y - fy);

    const auto top = mix (hash01 (ix, iy, seed), hash01 (ix + 1, iy, seed), tx);
    const auto bottom = mix (hash01 (ix, iy + 1, seed), hash01 (ix + 1, iy + 1, seed), tx);
    // The result is a convex blend of four values in [0, 1), with smoothstep weights so the slope
    // is zero at lattice lines.
    return mix (top, bottom, ty);
}
} // namespace fyrel::artwork
