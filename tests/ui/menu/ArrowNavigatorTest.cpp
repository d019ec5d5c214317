/*
 * Builds an ArrowNavigator from registered sprite frames and checks where its two arrows stand,
 * what a tap reports, when they fade and which shoulder sign they carry. The navigator takes a
 * callback that receives the direction of the tapped arrow. Its pictures come from the global
 * sprite frame cache, which the fixture fills before each test and empties afterwards. Time passes
 * only through step() and frame(), so the fade is tested by counting frames.
 */
#include "ui/menu/ArrowNavigator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"

namespace {

using nsMenu::ArrowNavigator;

class ArrowNavigatorTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        addFrame("menu/BigYajirushi", 54, 102);
        addFrame("menu/BigYajirushiPressed", 54, 102);
        addFrame("menu/BtnL", 16, 16);
        addFrame("menu/BtnR", 16, 16);
    }
    void TearDown() override {
        // The cache is global, so frames left in it would be visible to later tests.
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        MenuTest::TearDown();
    }
    static void addFrame(const char* name, int w, int h) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(
            uitest::makeTexture(w, h), cocos2d::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
        cocos2d::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    void useVisibleSize(float w, float h) {
        // Frame and design size are set to the same values, which keeps the scale at 1, so the
        // visible width equals w.
        view->setFrameSize(w, h);
        view->setDesignResolutionSize(w, h, cocos2d::ResolutionPolicy::SHOW_ALL);
    }
};

TEST_F(ArrowNavigatorTest, ArrowsSitAtTheEdgesAndReportTheirDirection) {
    std::vector<int> got;
    ArrowNavigator* arrows = ArrowNavigator::create([&](ArrowNavigator::Direction d) { got.push_back(d); });
    ASSERT_NE(arrows, nullptr);
    scene->addChild(arrows);
    // Half of the 54-point picture from each edge of the 480-point width: 27 and 480 - 27 = 453.
    // The height of 160 is the middle of 320.
    EXPECT_FLOAT_EQ(arrows->buttons[0]->getPositionX(), 27);
    EXPECT_FLOAT_EQ(arrows->buttons[1]->getPositionX(), 453);
    EXPECT_FLOAT_EQ(arrows->buttons[0]->getPositionY(), 160);
    step();
    tapAt(27, 160);
    tapAt(453, 160);
    // A tap between the arrows must report nothing, so only the two earlier directions are
    // expected.
    tapAt(240, 160);
    EXPECT_EQ(got, (std::vector<int>{0, 1}));
}

TEST_F(ArrowNavigatorTest, ArrowsFadeOnlyWhenTheMarginsCannotHoldThem) {
    struct Case {
        float width;
        GLubyte after;
    };
    // 480 + 2 x 54 = 588 points are needed beside the design area.
    const Case cases[] = {{480, 56}, {587, 56}, {588, 255}, {640, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useVisibleSize(c.width, 320);
        ArrowNavigator* arrows = ArrowNavigator::create(nullptr);
        ASSERT_NE(arrows, nullptr);
        scene->addChild(arrows);
        EXPECT_FLOAT_EQ(arrows->buttons[1]->getPositionX(), c.width - 27);
        frame(100);  // about 1.7 s: still opaque
        EXPECT_EQ(arrows->buttons[0]->getOpacity(), 255);
        // Together with the first 100 this makes 340 frames, about 5.7 s at 60 per second.
        frame(240);  // past 5 s
        EXPECT_EQ(arrows->buttons[0]->getOpacity(), c.after);
        EXPECT_EQ(arrows->buttons[1]->getOpacity(), c.after);
        // The fade is applied to the button. The displayed opacity of the sprite shows that it
        // also reaches the picture inside.
        EXPECT_EQ(arrows->arrowSprites[1]->getDisplayedOpacity(), c.after);
        arrows->removeFromParent();
    }
}

// Each arrow carries the sign of its shoulder: the pad's L and R, or the
// caps of the keys bound to them once the keyboard is in hand.
TEST_F(ArrowNavigatorTest, TheShoulderSignsFollowTheHandInUse) {
    ArrowNavigator* arrows = ArrowNavigator::create(nullptr);
    ASSERT_NE(arrows, nullptr);
    scene->addChild(arrows);
    // Each glyph is a child of its button, tagged with its event number: 7 on the first arrow and
    // 8 on the second.
    const int events[2] = {7, 8};
    const char* frames[2] = {"menu/BtnL", "menu/BtnR"};
    for (int i = 0; i < 2; ++i) {
        auto* glyph = dynamic_cast<InputGlyph*>(arrows->buttons[static_cast<size_t>(i)]->getChildByTag(events[i]));
        ASSERT_NE(glyph, nullptr) << i;
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(glyph->sign());
        ASSERT_NE(sprite, nullptr) << i;
        // Each test frame has a texture of its own.
        EXPECT_EQ(sprite->getTexture(),
                  cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frames[i])->getTexture());
    }
    pad.keyboard = true;
    // The switch to key caps is noticed while the scene runs, so one step has to pass before the
    // glyphs are read again.
    step();
    for (int i = 0; i < 2; ++i) {
        auto* glyph = dynamic_cast<InputGlyph*>(arrows->buttons[static_cast<size_t>(i)]->getChildByTag(events[i]));
        ASSERT_NE(glyph, nullptr) << i;
        EXPECT_TRUE(glyph->showsKeyCap()) << i;
    }
}

TEST_F(ArrowNavigatorTest, MissingArrowPicturesGiveNull) {
    // SetUp has already registered the pictures, so they have to be taken out again to reach this
    // case.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(ArrowNavigator::create(nullptr), nullptr);
}

}  // namespace
