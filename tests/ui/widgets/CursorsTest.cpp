/*
 * Checks the menu's focus cursor and separator lines, both nine-slice sprites cut from the cursor
 * texture. The fixture lends that texture and registers its frames, and the create functions then
 * return sprites without a parent, which the caller has to add. Without the frames they return
 * null.
 */
#include "ui/widgets/Cursors.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Scale9Sprite.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::ui::Scale9Sprite;
using uitest::expectRect;

class CursorsTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        // The texture comes first because the frames registered next refer to it.
        lendUiTexture("cursor", uitest::makeTexture(96, 32));
        registerMenuCursorFrames();
    }
};

TEST_F(CursorsTest, FocusCursorIsANineSliceOfTheCursorFrame) {
    Scale9Sprite* cursor = createFocusCursor(Size(120, 24));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getParent(), nullptr);
    EXPECT_EQ(cursor->getTexture(), getUiTexture("cursor"));
    expectRect(cursor->getTextureRect(), Rect(0, 0, 9, 9), "frame");
    // In a 9 by 9 frame these insets keep corners of 4 by 4 and stretch the single middle texel:
    // at 120 by 24 the middle becomes 112 by 16.
    expectRect(cursor->getCapInsets(), Rect(4, 4, 1, 1), "insets");
    EXPECT_EQ(cursor->getContentSize().width, 120.0f);
    EXPECT_EQ(cursor->getContentSize().height, 24.0f);
}

TEST_F(CursorsTest, SeparatorsCoverTheirArea) {
    // An area at least as wide as it is high gives an unturned line. A higher one is built lying
    // down, 100 by 3, and turned by -90 degrees about its top-left anchor. That corner therefore
    // goes to the area's bottom, y 200 - 100 = 100, from where the line runs up to 200 and right
    // from 40 to 43.
    const struct {
        const char* what;
        Rect area;  // origin: the area's top-left corner
        float rotation;
        Size content;
        Vec2 position;
    } cases[] = {
        {"horizontal", Rect(10, 200, 100, 3), 0.0f, Size(100, 3), Vec2(10, 200)},
        {"square counts as horizontal", Rect(0, 50, 3, 3), 0.0f, Size(3, 3), Vec2(0, 50)},
        {"vertical", Rect(40, 200, 3, 100), -90.0f, Size(100, 3), Vec2(40, 100)},
    };
    for (const auto& c : cases) {
        Scale9Sprite* line = createSeparator(c.area);
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->getParent(), nullptr);
        // The left and right columns keep their width and the middle one stretches along the line.
        expectRect(line->getCapInsets(), Rect(1, 0, 1, 3), c.what);
        expectRect(line->getTextureRect(), Rect(0, 12, 3, 3), c.what);
        EXPECT_EQ(line->getAnchorPoint().x, 0.0f) << c.what;
        EXPECT_EQ(line->getAnchorPoint().y, 1.0f) << c.what;
        EXPECT_EQ(line->getRotation(), c.rotation) << c.what;
        EXPECT_EQ(line->getContentSize().width, c.content.width) << c.what;
        EXPECT_EQ(line->getContentSize().height, c.content.height) << c.what;
        EXPECT_EQ(line->getPosition().x, c.position.x) << c.what;
        EXPECT_EQ(line->getPosition().y, c.position.y) << c.what;
        // Turned or not, the line covers the area below its top-left corner.
        const Rect box = line->getBoundingBox();
        // The area's origin is its top edge while a bounding box starts at the bottom, so the
        // height is subtracted.
        const Rect covered(c.area.origin.x, c.area.origin.y - c.area.size.height, c.area.size.width,
                           c.area.size.height);
        // The rotation is computed in floating point, so the box is compared with a small
        // tolerance.
        EXPECT_NEAR(box.origin.x, covered.origin.x, 1e-3) << c.what;
        EXPECT_NEAR(box.origin.y, covered.origin.y, 1e-3) << c.what;
        EXPECT_NEAR(box.size.width, covered.size.width, 1e-3) << c.what;
        EXPECT_NEAR(box.size.height, covered.size.height, 1e-3) << c.what;
    }
}

TEST_F(CursorsTest, NothingWithoutTheFrames) {
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(createFocusCursor(Size(10, 10)), nullptr);
    EXPECT_EQ(createSeparator(Rect(0, 0, 10, 3)), nullptr);
}

}  // namespace
