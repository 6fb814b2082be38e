// 2D affine transforms: x' = a x + c y + tx, y' = b x + d y + ty.
#pragma once

#include "engine/core/Geometry.h"

namespace te {

struct AffineTransform
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Direction only (no translation).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this ∘ other: applies `other` first, then this.
    AffineTransform operator*(const AffineTransform& other) const;
    // A singular transform inverts to identity, so a node scaled to 0 answers
    // conversions with finite numbers instead of infinities.
    AffineTransform inverted() const;
    constexpr bool isAxisAligned() const { return b == 0 && c == 0; }
    constexpr bool operator==(const AffineTransform&) const = default;
};

} // namespace te
