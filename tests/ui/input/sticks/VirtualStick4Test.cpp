/*
 * Runs a VirtualStick4 in a live scene and checks what it shows and which buttons it reports.
 * Touches are handed straight to the shared PersistentTouchHandler, and the stick picks up the
 * resulting drag when a frame runs, so a test moves the finger first and then calls frame(). The
 * handler outlives single tests and is therefore reset before and after each one. Later tests
 * cover disabling, removal from the scene and the move mode option.
 */
#include "ui/input/sticks/VirtualStick4.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/renderer/Texture2D.h"
#include "tests/ui/EngineScene.h"
#include "ui/input/PadButton.h"
#include "ui/input/sticks/PersistentTouchHandler.h"

namespace {

using cocos2d::Vec2;
using namespace PadButton;

// Stick pictures of 64 x 64 pixels in the shared cache, once per process.
void provideStickPictures() {
    for (const char* name : {"pad_icon_base", "pad_icon_stick"}) {
        // count() is asked first because operator[] on a missing name would insert an empty entry.
        if (uiTextureCache.count(name) != 0 && uiTextureCache[name] != nullptr) {
            continue;
        }
        auto* texture = new cocos2d::Texture2D();
        // Four bytes per pixel for RGBA8888, opaque white: 64 * 64 * 4 = 16384 bytes.
        const std::vector<uint8_t> pixels(64 * 64 * 4, 0xFF);
        texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                              cocos2d::Texture2D::PixelFormat::RGBA8888, 64, 64, cocos2d::Size(64, 64));
        uiTextureCache[name] = texture;
    }
}

// The stick in a running scene, fed by the shared touch handler, whose
// callbacks and Decide pulse the test drives itself.
class VirtualStick4Test : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        provideStickPictures();
        handler = PersistentTouchHandler::getInstance();
        ASSERT_NE(handler, nullptr);
        handler->reset();
    }
    void TearDown() override {
        handler->reset();
        activeVirtualStick = nullptr;
        EngineScene::TearDown();
    }

    VirtualStick4* addStick(int mode) {
        VirtualStick4* stick = VirtualStick4::create(mode);
        EXPECT_NE(stick, nullptr);
        scene->addChild(stick);
        return stick;
    }

    // The id is also the index into touches, so only 0 and 1 may be used. move() and up() reuse
    // the same Touch object and need an earlier down() with that id.
    void down(int id, float x, float y) {
        touches[id].setTouchInfo(id, Vec2(x, y));
        handler->onTouchBegan(&touches[id], nullptr);
    }
    void move(int id, float x, float y) {
        touches[id].moveTo(Vec2(x, y));
        handler->onTouchMoved(&touches[id], nullptr);
    }
    void up(int id) { handler->onTouchEnded(&touches[id], nullptr); }

    PersistentTouchHandler* handler = nullptr;
    cocos2d::Touch touches[2];
};

TEST_F(VirtualStick4Test, BuildsTheHiddenStickFromTheSharedPictures) {
    VirtualStick4* stick = addStick(VirtualStick4::kFourWay);
    cocos2d::Sprite* base = stick->getBaseSprite();
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->isVisible());
    EXPECT_EQ(base->getOpacity(), 128);
    EXPECT_EQ(stick->getStickSprite()->getOpacity(), 204);
    // The knob is a child of the base, so its position counts from the base's corner. Its home is
    // therefore half the base's size, wherever the base stands.
    EXPECT_EQ(stick->getStickSprite()->getParent(), base);
    const cocos2d::Size size = base->getContentSize();
    EXPECT_EQ(stick->getStickHome(), Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(stick->getStickSprite()->getPosition(), stick->getStickHome());
    const Vec2 origin = director()->getVisibleOrigin();
    EXPECT_EQ(base->getPosition(), Vec2(origin.x + 32, 32));
    EXPECT_TRUE(stick->isEnabled());
}

TEST_F(VirtualStick4Test, FourWayDragShowsTheBaseAtTheStartAndSteers) {
    VirtualStick4* stick = addStick(VirtualStick4::kFourWay);
    down(0, 100, 100);
    // 10 points are 10 / 64, about 0.16 of a full push.
    move(0, 110, 100);  // inside the dead zone
    frame();
    EXPECT_EQ(stick->getButtons(), 0u);
    EXPECT_FALSE(stick->getBaseSprite()->isVisible());

    move(0, 200, 100);  // 100 points right: anchor follows, vector (1, 0)
    frame();
    EXPECT_EQ(stick->getButtons(), kRight);
    EXPECT_TRUE(stick->isStickShown());
    EXPECT_TRUE(stick->getBaseSprite()->isVisible());
    // The base is drawn where the finger first came down. The anchor used for steering has
    // meanwhile moved to x = 136, since 200 - 64 = 136.
    EXPECT_EQ(stick->getBaseSprite()->getPosition(), Vec2(100, 100));
    EXPECT_EQ(stick->getStickSprite()->getPosition(), stick->getStickHome() + Vec2(37, 0));

    // Back inside the dead zone: no direction, the base stays shown.
    move(0, 136, 100);
    frame();
    EXPECT_EQ(stick->getButtons(), 0u);
    EXPECT_TRUE(stick->getBaseSprite()->isVisible());
    EXPECT_EQ(stick->getStickSprite()->getPosition(), stick->getStickHome());

    up(0);
    frame();
    EXPECT_EQ(stick->getStickBits(), 0u);
    EXPECT_FALSE(stick->isStickShown());
    EXPECT_FALSE(stick->getBaseSprite()->isVisible());
}

TEST_F(VirtualStick4Test, EightWayShortPushAlsoCancelsWithTheDefaultMoveMode) {
    VirtualStick4* stick = addStick(VirtualStick4::kEightWay);
    down(0, 100, 100);
    // 32 of 64 points make a vector of length 0.5, and the knob moves 0.5 * 37 = 18.5 points.
    move(0, 100, 132);  // half a push up
    frame();
    EXPECT_EQ(stick->getButtons(), kUp | kCancel);
    EXPECT_EQ(stick->getStickSprite()->getPosition(), stick->getStickHome() + Vec2(0, 18.5f));
    // The finger is (64, 64) from the anchor, about 90 points and so beyond the radius. The vector
    // is held at length 1, which is no short push, and Cancel disappears.
    move(0, 164, 164);  // a full push up-right
    frame();
    EXPECT_EQ(stick->getButtons(), kUp | kRight);
}

TEST_F(VirtualStick4Test, DecidePassesOnlyWhileEnabledAndInTheScene) {
    // Mode 2 is neither four-way nor eight-way: the drag below gives no direction bits and never
    // shows the base, which leaves Decide alone to be tested.
    VirtualStick4* stick = addStick(2);  // no directions
    down(0, 100, 100);
    move(0, 200, 100);
    down(1, 300, 300);  // a second finger: Decide
    frame();
    EXPECT_EQ(stick->getButtons(), kDecide);
    EXPECT_FALSE(stick->getBaseSprite()->isVisible());

    stick->setEnabled(false);
    EXPECT_FALSE(stick->isEnabled());
    EXPECT_EQ(stick->getButtons(), 0u);
    stick->setEnabled(true);
    // No frame has run since the stick was disabled, so the held Decide comes back at once.
    EXPECT_EQ(stick->getButtons(), kDecide);

    // Removal from the parent could otherwise destroy the stick before getButtons() is called on
    // it.
    stick->retain();
    stick->removeFromParent();
    EXPECT_EQ(stick->getButtons(), 0u);
    stick->release();
}

TEST_F(VirtualStick4Test, DisablingHidesTheBaseAndDestroyingClearsTheActiveStick) {
    VirtualStick4* stick = addStick(VirtualStick4::kFourWay);
    activeVirtualStick = stick;
    down(0, 100, 100);
    move(0, 100, 40);
    frame();
    EXPECT_EQ(getActiveVirtualStick()->getButtons(), kDown);
    stick->setEnabled(false);
    // The base disappears within setEnabled() itself, while the direction bits are cleared only by
    // the next frame.
    EXPECT_FALSE(stick->getBaseSprite()->isVisible());
    frame();
    EXPECT_EQ(stick->getStickBits(), 0u);

    frame();  // let the autorelease pool drop the new stick
    stick->removeFromParent();
    EXPECT_EQ(activeVirtualStick, nullptr);
}

}  // namespace

namespace {

class VirtualStick4MoveModeTest : public VirtualStick4Test {};

// The finger stays still while the option changes, so the two results show that the move mode is
// read anew each frame: mode 1 gives Up alone, mode 0 adds Cancel.
TEST_F(VirtualStick4MoveModeTest, EightWayShortPushFollowsTheMoveModeOption) {
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    VirtualStick4* stick = addStick(VirtualStick4::kEightWay);
    down(0, 100, 100);
    move(0, 100, 132);
    work->optionData.moveMode = 1;
    frame();
    EXPECT_EQ(stick->getButtons(), kUp);
    work->optionData.moveMode = 0;
    frame();
    EXPECT_EQ(stick->getButtons(), kUp | kCancel);
    // The record is local to this test, while the stick stays in the scene until TearDown; the
    // global must not point at a destroyed record by then.
    gameWork = nullptr;
}

}  // namespace
