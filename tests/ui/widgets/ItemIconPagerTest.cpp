/*
 * Checks the row of icons that serves as page selector in the item pager and in the shop pager
 * derived from it. One table-driven test builds both and compares icon count, spacing, enabled
 * state and tint. The other builds an empty pager and asks it for a page change. The fixture
 * registers the icon and arrow frames before either pager is made, and clears the frame cache
 * afterwards.
 */
#include "ui/widgets/ItemIconPager.h"

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/PagerFrames.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ShopIconPager.h"

namespace {

using nsMenu::ItemIconPager;
using nsMenu::ShopIconPager;

class ItemIconPagerTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Frames of 32 by 32 give the icons the half size of 16 that the expected positions add.
        for (int n : {13, 14, 15, 16, 17, 18}) pagertest::addFrame("menu/ITEM_ICON_" + std::to_string(n), 32, 32);
        pagertest::addArrowFrames();
    }
    void TearDown() override {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        MenuTest::TearDown();
    }
};

TEST_F(ItemIconPagerTest, IconRowsOfItemAndShopPagers) {
    struct Case {
        const char* what;
        ItemIconPager* pager;
        std::size_t count;
        float x0, pitch;
    };
    // Both pagers are held through the base type, so one loop checks them. With x0 110 and pitch
    // 48 the sixth item icon is centred at 110 + 5 * 48 + 16 = 366; the fourth shop icon at 126 +
    // 3 * 68 + 16 = 346.
    const Case cases[] = {
        {"items", cocos2d::createWithInit<ItemIconPager>(scene, false), 6, 110, 48},
        {"shop", cocos2d::createWithInit<ShopIconPager>(scene, false), 4, 126, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.pager, nullptr);
        ASSERT_EQ(c.pager->icons.size(), c.count);
        EXPECT_EQ(c.pager->count, static_cast<int>(c.count));
        for (std::size_t i = 0; i < c.count; ++i) {
            // Top-left corner plus half the 32-point picture.
            EXPECT_FLOAT_EQ(c.pager->icons[i]->getPositionX(), c.x0 + c.pitch * static_cast<float>(i) + 16);
            EXPECT_FLOAT_EQ(c.pager->icons[i]->getPositionY(), -288 - 16);
            // Page 0 is current at the start, so its icon can't be pressed.
            EXPECT_EQ(c.pager->icons[i]->isEnabled(), i != 0);
        }
        ASSERT_NE(c.pager->previews[0], nullptr);
        EXPECT_FLOAT_EQ(c.pager->previews[0]->getScale(), 0.8f);
        EXPECT_EQ(c.pager->icons[0]->normalNode->getColor(), cocos2d::Color3B(255, 255, 255));
        // Icons of the other pages are tinted to about half brightness; the current one keeps its
        // full colour.
        EXPECT_EQ(c.pager->icons[1]->normalNode->getColor(), cocos2d::Color3B(128, 128, 128));
    }
}

TEST_F(ItemIconPagerTest, EmptyPagerBuildsNothingAndNeverChanges) {
    // With true the pager still knows its hosts but creates neither icons nor arrows.
    ItemIconPager* pager = cocos2d::createWithInit<ItemIconPager>(scene, true);
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->controlHost, scene);
    EXPECT_EQ(pager->pageHost, pager);
    EXPECT_TRUE(pager->icons.empty());
    EXPECT_EQ(pager->arrows, nullptr);
    // There is no page to go to, so the current page stays 0 and no animation starts.
    pager->changePage(1, 1);
    EXPECT_EQ(pager->current, 0);
    EXPECT_FALSE(pager->animating);
}

}  // namespace
