/*
 * Inverts 2D affine transforms and finds the upright box around a transformed rectangle.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace cocos2d {

const AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get the identity instead.
    if (det == 0.0f) return IDENTITY;
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the shift in the inverse's own axes: scale 2 with tx = 10 gives (0 - 2 * 10) / 4 =
    // -5, so 24 maps back to 24 * 0.5 - 5 = 7.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are needed, as rotation can make any of them the extreme.
    const Vec2 p[4] = {applyX(rect.getMinX(), rect.getMinY()), applyX(rect.getMaxX(), rect.getMinY()),
                       applyX(rect.getMinX(), rect.getMaxY()), applyX(rect.getMaxX(), rect.getMaxY())};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace cocos2d
