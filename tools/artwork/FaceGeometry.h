#pragma once

#include <cmath>

namespace fyrel::artwork
{
/** A point of a round face in units of the face's radius, measured from its centre, with the
    polar quantities every round part needs. */
struct FacePoint
{
    float u = 0.0f, v = 0.0f;   // to the right, and down
    float r = 0.0f;             // distance from the centre
    float ex = 0.0f, ey = 1.0f; // unit direction from the centre (straight down at the centre)

    /** The angle clockwise from straight up, in radians. */
    float bearing() const noexcept { return std::atan2 (u, -v); }

    /** Distance along a pointer turned to `turn` (clockwise from up), and across it. */
    float along (float turn) const noexcept { return u * std::sin (turn) - v * std::cos (turn); }
    float across (float turn) const noexcept { return u * std::cos (turn) + v * std::sin (turn); }
};

/** Maps the pixels of a square image onto a round face anchored at fractions of the image. */
struct FaceGeometry
{
    float centreX, centreY, radius;

    FaceGeometry (int imageSize, float anchorX, float anchorY, float radiusFraction) noexcept :
        centreX (anchorX * (float) imageSize),
        centreY (anchorY * (float) imageSize),
        radius (radiusFraction * (float) imageSize)
    {
    }

    FacePoint at (float x, float y) const noexcept
    {
        FacePoint p;
        p.u = (x - centreX) / radius;
        p.v = (y - centreY) / radius;
        p.r = std::sqrt (p.u * p.u + p.v * p.v);

        if (p.r > 1.0e-6f)
        {
            p.ex = p.u / p.r;
            p.ey = p.v / p.r;
        }

        return p;
    }
};

/** Distance from a point to the segment of a pointer turned to `turn`, running from `from` to
    `to` face radii out from the centre. */
inline float distanceToPointer (const FacePoint& p, float turn, float from, float to) noexcept
{
    const auto along = p.along (turn);
    const auto across = p.across (turn);
    const auto clampedAlong = along < from ? from : (along > to ? to : along);
    return std::hypot (along - clampedAlong, across);
}
} // namespace fyrel::artwork
