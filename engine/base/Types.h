/*
 * Defines small structs that are copied freely, with mostly constexpr arithmetic and exact
 * comparison member by member. Rect is made of a Vec2 and a Size, and the colour types convert
 * into one another, explicitly where alpha or precision is lost. The named constants are only
 * declared in the structs, since a type is still incomplete inside its own body; Types.cpp gives
 * them their values.
 */
#pragma once

// Value types shared by every engine class: points, sizes, rectangles,
// colours and blend pairs. Kept free of heavy standard headers.

#include <cstdint>

#include "engine/renderer/GLConstants.h"

namespace cocos2d {

using ::GLubyte;

// Starts as (0, 0). Both == and equals compare the floats exactly, with no tolerance, so results
// reached by different arithmetic may differ, and a vector holding NaN is unequal even to itself.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero if the result is to be finite.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // Defined in Types.cpp, so that this header does not need <cmath>.
    float length() const;
    // Length of the difference: from (1, 1) to (4, 5) it is the length of (3, 4), which is 5.
    float distance(const Vec2& o) const { return (*this - o).length(); }
    bool equals(const Vec2& o) const { return *this == o; }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Allows the scalar on the left, which a member operator cannot do.
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, so a point is never taken for a size by accident.
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // Not clamped: subtracting a larger size gives negative sides.
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

// origin is the corner with the smallest x and y as long as the size is not negative; the maxima
// are derived on each call, not stored. Rect(10, 20, 30, 40) spans x 10 to 40 with middle 25, and
// y 20 to 60 with middle 40.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Inclusive of both the min and the max edges.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles miss each other only if one ends strictly before the other begins on some
    // axis. Touching edges therefore count: (0, 0, 10, 10) and (10, 0, 5, 5) intersect at x = 10.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    static const Rect ZERO;
};

// Declared ahead because the converting constructors of Color3B and Color4B take references to
// types completed further down.
struct Color4B;
struct Color4F;

struct Color3B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(GLubyte rr, GLubyte gg, GLubyte bb) : r(rr), g(gg), b(bb) {}
    // Drops alpha, hence explicit.
    explicit Color3B(const Color4B& c);

    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
    static const Color3B GREEN;
    static const Color3B YELLOW;
    static const Color3B RED;
};

// Four bytes in the order r, g, b, a: whole pixel buffers are built as vectors of it.
struct Color4B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;
    GLubyte a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(GLubyte rr, GLubyte gg, GLubyte bb, GLubyte aa) : r(rr), g(gg), b(bb), a(aa) {}
    constexpr Color4B(const Color3B& c, GLubyte aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    // Explicit because it clamps each channel to 0..1 and rounds it to a byte.
    explicit Color4B(const Color4F& c);

    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B GRAY;
};
// Padding or an extra field would shift every pixel after the first in a buffer built from this
// type.
static_assert(sizeof(Color4B) == 4, "Color4B is a 4-byte pixel");

// Channels are not limited to 0..1 here; clamping happens only on conversion to Color4B.
struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Implicit, so a Color4B can be passed where a Color4F is expected. Byte 51 becomes 0.2, and
    // converting back rounds to the same byte.
    constexpr Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr Color4F(const Color3B& c, float aa)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(aa) {}

    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

// The factors by which blending multiplies the source and the destination colour. The default pair
// equals DISABLE: the source simply replaces what was there.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ZERO;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

}  // namespace cocos2d
