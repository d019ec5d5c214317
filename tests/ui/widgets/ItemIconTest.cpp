/*
 * Checks how an icon number becomes a sprite frame and how the sprite is placed on its parent. The
 * fixture registers the menu's frames and makes an empty parent; a table then runs through the
 * number ranges and their edges. Numbers without a frame, a null parent and an empty frame cache
 * must leave nothing behind.
 */
#include "ui/widgets/ItemIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/support/PngBuilder.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace {

using cocos2d::Vec2;

class ItemIconTest : public uitest::MenuToolkitTest {
protected:
    void SetUp() override {
        MenuToolkitTest::SetUp();
        // Two by two pixels of four bytes make the 16 bytes, all 0xFF for opaque white. The file
        // is written before the frames are registered.
        files.folder.write("Extension/icon_01.png", testsupport::makeRgbaPng(2, 2, std::vector<uint8_t>(16, 0xFF)));
        registerMenuSpriteFrames();
        parent = cocos2d::Node::create();
    }
    cocos2d::Node* parent = nullptr;
};

TEST_F(ItemIconTest, IconNumbersToFrames) {
    // Icons 1 to 20 take the frame of the same number in two digits, 21 takes 00, and 22 to 33
    // take the D frames of the number less 21: 33 - 21 = 12 gives 12D. Below 1 and above 33
    // nothing is added.
    const struct {
        int icon;
        const char* frame;  // null: nothing is added
    } cases[] = {
        {-5, nullptr},
        {0, nullptr},
        {1, "menu/ITEM_ICON_01"},
        {13, "menu/ITEM_ICON_13"},
        {20, "menu/ITEM_ICON_20"},
        {21, "menu/ITEM_ICON_00"},
        {22, "menu/ITEM_ICON_01D"},
        {33, "menu/ITEM_ICON_12D"},
        {34, nullptr},
        {1000, nullptr},
    };
    for (const auto& c : cases) {
        // Empties the parent so that the child count speaks for this row alone.
        parent->removeAllChildren();
        addItemIcon(parent, Vec2(12, -30), c.icon);
        if (c.frame == nullptr) {
            EXPECT_EQ(parent->getChildrenCount(), 0) << c.icon;
            continue;
        }
        ASSERT_EQ(parent->getChildrenCount(), 1) << c.icon;
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(parent->getChildren().at(0));
        ASSERT_NE(sprite, nullptr);
        cocos2d::SpriteFrame* expected = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame);
        ASSERT_NE(expected, nullptr) << c.frame;
        // The sprite is matched to its frame by texture, rect origin and width.
        EXPECT_EQ(sprite->getTexture(), expected->getTexture()) << c.icon;
        EXPECT_EQ(sprite->getTextureRect().origin.x, expected->getRect().origin.x) << c.icon;
        EXPECT_EQ(sprite->getTextureRect().origin.y, expected->getRect().origin.y) << c.icon;
        EXPECT_EQ(sprite->getContentSize().width, expected->getRect().size.width) << c.icon;
        EXPECT_EQ(sprite->getAnchorPoint().x, 0.0f);
        // Anchored at the top-left corner, so the position passed in is that corner and the icon
        // extends right and down from it.
        EXPECT_EQ(sprite->getAnchorPoint().y, 1.0f);
        EXPECT_EQ(sprite->getPosition().x, 12.0f);
        EXPECT_EQ(sprite->getPosition().y, -30.0f);
    }
    // The blank icon is one texel: half a point.
    addItemIcon(parent, Vec2::ZERO, 21);
    // The table's last row removed the earlier icons and added none, so child 0 is the blank one.
    EXPECT_FLOAT_EQ(parent->getChildren().at(0)->getContentSize().width, 0.5f);
}

TEST_F(ItemIconTest, NothingWithoutAParentOrAFrame) {
    // Passes if the call returns; there is no parent to look at.
    addItemIcon(nullptr, Vec2::ZERO, 1);
    // Icon 1 is a valid number, but its frame is gone from the cache, so no child is added.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    addItemIcon(parent, Vec2::ZERO, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0);
}

}  // namespace
