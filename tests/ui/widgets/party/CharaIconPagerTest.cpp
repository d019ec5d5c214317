/*
 * Checks how a character icon pager lays out its icons and when it refuses to initialise. The
 * fixture registers a few plain pictures, and make() takes every pager through the same create,
 * init, autorelease and attach steps, giving null when init fails.
 */
#include "ui/widgets/party/CharaIconPager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/PagerFrames.h"
#include "ui/widgets/CustomButton.h"

namespace {

using nsMenu::CharaIconPager;

class CharaIconPagerTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Only ids 0, 3 and 5 get a picture here, which is why id 7 serves as the unknown one
        // below.
        for (int c : {0, 3, 5}) pagertest::addFrame("menu/chricon" + std::to_string(c), 32, 32);
        pagertest::addArrowFrames();
    }
    void TearDown() override {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        MenuTest::TearDown();
    }
    CharaIconPager* make(const std::vector<int>* ids) {
        auto* pager = new CharaIconPager();
        pager->characterIds = ids;
        if (!pager->init(scene)) {
            // A pager whose init failed has not been autoreleased or attached yet, so it is
            // deleted by hand.
            delete pager;
            return nullptr;
        }
        pager->autorelease();
        scene->addChild(pager);
        return pager;
    }
};

TEST_F(CharaIconPagerTest, OneIconPerMemberAndArrowsOnlyForTwoOrMore) {
    const std::vector<int> party = {3, 0, 5};
    CharaIconPager* pager = make(&party);
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->icons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Icons are 32 wide and 40 apart, measured to their centres: the third stands at 112 + 80
        // + 16 = 208.
        EXPECT_FLOAT_EQ(pager->icons[i]->getPositionX(), 112 + 40 * static_cast<float>(i) + 16);
        EXPECT_FLOAT_EQ(pager->icons[i]->getPositionY(), -294 - 16);
    }
    EXPECT_NE(pager->arrows, nullptr);
    EXPECT_NE(pager->swipeDetector, nullptr);

    const std::vector<int> alone = {5};
    CharaIconPager* single = make(&alone);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->arrows, nullptr);
    EXPECT_EQ(single->swipeDetector, nullptr);
    EXPECT_FALSE(single->icons[0]->isEnabled());
}

TEST_F(CharaIconPagerTest, MissingIdsOrPictureFailsInit) {
    EXPECT_EQ(make(nullptr), nullptr);
    const std::vector<int> unknown = {7};
    EXPECT_EQ(make(&unknown), nullptr);
}

}  // namespace
