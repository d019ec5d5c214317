/*
 * Checks a pager that shows its pages as a row of dots, the current page's dot being white and the
 * others black. The fixture registers both dot frames at different widths, and the test reads a
 * dot's width to learn its colour. It looks at the row as built and again after a page change.
 */
#include "ui/widgets/ConfigPager.h"

#include <gtest/gtest.h>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/CustomButton.h"

namespace {

using nsMenu::ConfigPager;

class ConfigPagerTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The two dots differ in width so the test can tell them apart.
        addFrame("menu/dotWhite", 24);
        addFrame("menu/dotBlack", 20);
    }
    void TearDown() override {
        // The frame cache is a singleton that outlives a test, so the dots are taken out before
        // the base fixture is torn down.
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        MenuTest::TearDown();
    }
    static void addFrame(const char* name, int w) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(
            uitest::makeTexture(w, 24), cocos2d::Rect(0, 0, static_cast<float>(w), 24));
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    static float dotWidth(nsMenu::CustomButton* dot) { return dot->normalNode->getContentSize().width; }
};

TEST_F(ConfigPagerTest, FourDotsAreCentredAndTheCurrentOneIsWhite) {
    auto* pager = cocos2d::createWithInit<ConfigPager>(scene, 4);
    ASSERT_NE(pager, nullptr);
    scene->addChild(pager);
    ASSERT_EQ(pager->icons.size(), 4u);
    // The dots stand 54 apart around x 240: (159 + 321) / 2 = 240.
    const float xs[] = {159, 213, 267, 321};
    for (int i = 0; i < 4; ++i) {
        nsMenu::CustomButton* dot = pager->icons[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(dot->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(dot->getPositionY(), -302);
        EXPECT_FLOAT_EQ(dotWidth(dot), i == 0 ? 24 : 20);
        // The current page's dot is disabled, so a tap can't choose the page already shown.
        EXPECT_EQ(dot->isEnabled(), i != 0);
    }
    // One step back from page 0 wraps round to the last page, 3, and both the white picture and
    // the disabled state move with it.
    pager->changePage(-1, -1);
    EXPECT_EQ(pager->current, 3);
    for (int i = 0; i < 4; ++i) {
        nsMenu::CustomButton* dot = pager->icons[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(dotWidth(dot), i == 3 ? 24 : 20);
        EXPECT_EQ(dot->isEnabled(), i != 3);
    }
}

}  // namespace
