#pragma once

// 4x4 matrix, column-major (m[column * 4 + row]), as GL expects it.

#include "engine/base/AffineTransform.h"

namespace cocos2d {

class Mat4 {
public:
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Mat4() = default;
    explicit Mat4(const AffineTransform& t);

    Mat4 operator*(const Mat4& o) const;
    Vec2 transformPoint(const Vec2& p) const;
    // The 2D part (rows and columns 0, 1 and the translation).
    AffineTransform toAffine() const;
    Mat4 getInversed() const;

    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ = -1024.0f,
                             float farZ = 1024.0f);
    static const Mat4 IDENTITY;
};

}  // namespace cocos2d
