#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The small amount of optics the artwork is made of: vectors, one studio light shared by every
// image, a few surface models and the step from linear light to 8-bit sRGB. Screen axes: x to the
// right, y down, z out of the screen towards the viewer.
namespace fyrel::artwork
{
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

inline Vec3 operator+ (Vec3 a, Vec3 b) noexcept
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator- (Vec3 a, Vec3 b) noexcept
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator* (Vec3 a, float k) noexcept
{
    return {a.x * k, a.y * k, a.z * k};
}
inline Vec3 operator* (Vec3 a, Vec3 b) noexcept
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float dot (Vec3 a, Vec3 b) noexcept
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 normalised (Vec3 v) noexcept
{
    const auto length = std::sqrt (dot (v, v));
    return length > 0.0f ? v * (1.0f / length) : Vec3{0.0f, 0.0f, 1.0f};
}

inline float clamp01 (float x) noexcept
{
    return std::clamp (x, 0.0f, 1.0f);
}

inline float smoothstep (float edge0, float edge1, float x) noexcept
{
    const auto t = clamp01 ((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline float mix (float a, float b, float t) noexcept
{
    return a + (b - a) * t;
}
inline Vec3 mix (Vec3 a, Vec3 b, float t) noexcept
{
    return a + (b - a) * t;
}

/** An sRGB byte colour in linear light. */
Vec3 linearFromSrgb (std::uint32_t rgb) noexcept;

/** Linear light back to an sRGB byte, with a soft shoulder so that glowing embers and bright
    highlights roll off instead of clipping flat. */
std::uint8_t srgbByteFromLinear (float linear) noexcept;

/** A point of a picture: linear colour premultiplied by its coverage. */
struct Sample
{
    Vec3 colour;
    float alpha = 0.0f;
};

inline Sample opaque (Vec3 colour) noexcept
{
    return {colour, 1.0f};
}

/** Paints `top` over `bottom`, both premultiplied. */
inline Sample over (Sample top, Sample bottom) noexcept
{
    return {top.colour + bottom.colour * (1.0f - top.alpha), top.alpha + bottom.alpha * (1.0f - top.alpha)};
}

/** A shadow of the given darkness: black with that coverage. */
inline Sample shade (float darkness) noexcept
{
    return {{}, clamp01 (darkness)};
}

/** The studio: one large soft key light from the upper left, the direction in which the plate's
    screws and every drop shadow of the window are lit, and a dim fill from the room. */
struct Studio
{
    /** Towards the key light. Its direction on the screen is (-0.5, -0.866), so shadows fall
        down and a little to the right. */
    static Vec3 key() noexcept;

    /** The screen-plane offset of a drop shadow for an object of the given height. */
    static float shadowDx (float height) noexcept { return 0.5f * height; }
    static float shadowDy (float height) noexcept { return 0.866f * height; }

    /** What a mirror with the given normal would show the viewer: the soft box above, a bright
        rim of the room behind it and a dark floor. */
    static float environment (Vec3 normal) noexcept;
};

/** How one surface answers the light. Colours are linear. */
struct Material
{
    Vec3 albedo;           // diffuse colour
    Vec3 sheen{1, 1, 1};   // tint of the specular light (metals tint it)
    float ambient = 0.25f; // light from the room
    float diffuse = 0.75f; // light from the key
    float gloss = 0.0f;    // strength of the round highlight
    float glossPower = 40.0f;
    float spun = 0.0f;       // strength of the highlight of a surface turned on a lathe
    float spunPower = 60.0f; // how narrow the turned highlight is
    float mirror = 0.0f;     // how much of the environment a polished face reflects
};

/** The linear colour of a surface point with the given normal. `grain` is the direction of the
    machining marks on the surface (only read when the material is turned). */
Vec3 lit (const Material& material, Vec3 normal, Vec3 grain = {}) noexcept;

/** The normal of a surface of revolution with radial slope dh/dr, and with a slope `across`
    along the circle (1/r dh/dtheta), at the screen direction (ex, ey) from the axis. */
inline Vec3 revolvedNormal (float ex, float ey, float radialSlope, float across) noexcept
{
    const auto gx = radialSlope * ex - across * ey;
    const auto gy = radialSlope * ey + across * ex;
    return normalised ({-gx, -gy, 1.0f});
}

/** A stable pseudo-random number in [0, 1) for integer coordinates and a seed. */
float hash01 (int x, int y, std::uint32_t seed) noexcept;

/** Smooth value noise in [0, 1] over the plane, one lattice cell per unit. */
float valueNoise (float x, float y, std::uint32_t seed) noexcept;
} // namespace fyrel::artwork
