#pragma once

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.

#include "engine/base/Types.h"

namespace cocos2d {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyX(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // this applied after inner: (this * inner)(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,   b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,   b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverse() const;
    // Bounding box of rect under this transform.
    Rect applyToRect(const Rect& rect) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    static const AffineTransform IDENTITY;
};

}  // namespace cocos2d
