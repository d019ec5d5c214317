/*
 * Builds and multiplies column-major matrices, with points and inverses worked out from the 2D
 * part alone.
 */
#include "engine/base/Mat4.h"

namespace cocos2d {

const Mat4 Mat4::IDENTITY{};

Mat4::Mat4(const AffineTransform& t) {
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[12] = t.tx;
    m[13] = t.ty;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            // Row of this matrix times column of o, so the product applies o first.
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    }
    return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

AffineTransform Mat4::toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }

// Depth entries are not carried over: z comes back as in the identity.
Mat4 Mat4::getInversed() const { return Mat4(toAffine().inverse()); }

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    // With left 0 and right 800, x scales by 0.0025 and shifts by -1, so 0 maps to -1 and 800 to
    // 1.
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

}  // namespace cocos2d
