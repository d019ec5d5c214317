/*
 * Checks the layer that fits a design area into the window and the menu's background sprite, each
 * for several window sizes. A test sets the visible size first and then creates the node, since
 * position and scale are worked out on creation. Both nodes come back without a parent, so the
 * caller has to add them.
 */
#include "ui/menu/MenuBackdrop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/ui/PagerFrames.h"

namespace {

class MenuBackdropTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        // The frame cache is shared by the whole process. A background frame left by another test
        // would break the check that none exists yet.
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineScene::TearDown();
    }
    // Frame and design resolution get the same size, so the visible size is exactly w by h, with
    // no borders or extra scaling.
    void setVisible(float w, float h) {
        view->setFrameSize(w, h);
        view->setDesignResolutionSize(w, h, cocos2d::ResolutionPolicy::SHOW_ALL);
    }
};

// The scale is the smaller of the two window-to-design ratios, and spare width is split between
// the sides. For 568x360 the ratios are 1.183 and 1.125, so the area is 540 wide and x is (568 -
// 540) / 2 = 14. Spare height stays above.
TEST_F(MenuBackdropTest, FitLayerScalesToTheWindowAndSitsOnItsBottom) {
    struct Case {
        float w, h, designW, designH;
        float x, scale;
    };
    const Case cases[] = {
        {480, 320, 480, 320, 0, 1},       {640, 320, 480, 320, 80, 1},     {568, 360, 480, 320, 14, 1.125f},
        {480, 400, 480, 320, 0, 1},       {240, 320, 480, 320, 0, 0.5f},   {568, 320, 568, 320, 0, 1},
        {1136, 640, 480, 320, 88, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        setVisible(c.w, c.h);
        cocos2d::Layer* layer = createFitLayer(cocos2d::Size(c.designW, c.designH));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), nullptr);
        EXPECT_FLOAT_EQ(layer->getContentSize().width, c.designW);
        EXPECT_FLOAT_EQ(layer->getContentSize().height, c.designH);
        EXPECT_FLOAT_EQ(layer->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(layer->getPositionY(), 0);
        EXPECT_FLOAT_EQ(layer->getScale(), c.scale);
    }
    EXPECT_FLOAT_EQ(menuDesignSize.width, 480);
    EXPECT_FLOAT_EQ(menuDesignSize.height, 320);
}

// The scale is the smaller ratio of picture to window: 1000x400 gives 840 / 1000 = 0.84 and 360 /
// 400 = 0.9, so 0.84.
TEST_F(MenuBackdropTest, BackgroundIsCentredAndScaledByPictureOverVisibleSize) {
    EXPECT_EQ(createMenuBackground(), nullptr);  // no frame yet
    pagertest::addFrame("menu/Background", 840, 360);
    struct Case {
        float w, h, scale;
    };
    // The picture is wider in proportion than these, so its height ratio
    // counts; the last is wider than the picture, so its width ratio does.
    const Case cases[] = {{568, 320, 1.125f}, {480, 320, 1.125f}, {480, 400, 0.9f}, {1000, 400, 0.84f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        setVisible(c.w, c.h);
        cocos2d::Sprite* background = createMenuBackground();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getParent(), nullptr);
        EXPECT_FLOAT_EQ(background->getPositionX(), c.w / 2);
        EXPECT_FLOAT_EQ(background->getPositionY(), c.h / 2);
        EXPECT_FLOAT_EQ(background->getScale(), c.scale);
    }
}

}  // namespace
