/*
 * Checks the geometry, colour and blend types: rectangle edges, the values of named constants and
 * conversions between colour types.
 */
#include "engine/base/Types.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace cocos2d;

TEST(TypesTest, RectEdgesAndIntersection) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // All edges belong to the rectangle, the right and lower limits included: x runs from 10 to 40
    // and y from 20 to 60.
    const Case cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{40, 20}, true}, {{25, 30}, true},
        {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    // Touching is enough: the two rectangles share only the corner (40, 60).
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
}

TEST(TypesTest, ColoursAndConstants) {
    static_assert(std::is_trivially_copyable_v<Color4B>);
    EXPECT_EQ(Color3B::GRAY, Color3B(166, 166, 166));
    EXPECT_EQ(Color4B::GRAY, Color4B(166, 166, 166, 255));
    EXPECT_EQ(Color4B(Color3B::RED, 7), Color4B(255, 0, 0, 7));
    // Bytes turned into floats and back must come out unchanged, so the way back may not lose a
    // step to rounding.
    EXPECT_EQ(Color4B(Color4F(Color4B(12, 34, 56, 78))), Color4B(12, 34, 56, 78));
    EXPECT_EQ(BlendFunc::ADDITIVE, (BlendFunc{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_EQ(BlendFunc::ALPHA_PREMULTIPLIED, (BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);
    EXPECT_EQ(Size(4, 6) / 2, Size(2, 3));
}
