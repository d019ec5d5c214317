/*
 * Sends touches through the engine to a handler node and checks the Decide button and drag
 * direction it derives from them. A short touch gives Decide on the frame after it ends, a moved
 * touch gives a direction instead, and a second finger during a drag acts as Decide while it is
 * down.
 */
#include "ui/input/sticks/PersistentTouchHandler.h"

#include <gtest/gtest.h>

#include "tests/ui/EngineScene.h"
#include "ui/input/PadButton.h"

namespace {

using cocos2d::Vec2;

class PersistentTouchHandlerTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        handler = PersistentTouchHandler::create();
        ASSERT_NE(handler, nullptr);
        // The scene keeps the node alive; the handler member is a plain pointer that does not own
        // it.
        scene->addChild(handler);
    }
    bool decide() const { return (handler->getButtons() & PadButton::kDecide) != 0; }

    PersistentTouchHandler* handler = nullptr;
};

TEST_F(PersistentTouchHandlerTest, ATapThroughTheEngineGivesDecideForOneFrame) {
    touchBegan(0, 100, 100);
    EXPECT_TRUE(handler->isTouching());
    EXPECT_EQ(handler->getStartPosition(), Vec2(100, 100));
    frame();
    EXPECT_FALSE(decide());
    // The finger has moved 4 units, which still counts as a tap.
    touchEnded(0, 104, 100);
    EXPECT_FALSE(handler->isTouching());
    frame();
    EXPECT_TRUE(decide());
    frame();
    EXPECT_FALSE(decide());
}

TEST_F(PersistentTouchHandlerTest, DraggingAndASecondFinger) {
    touchBegan(0, 100, 100);
    touchMoved(0, 200, 100);
    EXPECT_EQ(handler->getDragVector(), Vec2(1, 0));
    // The anchor is pulled along behind the finger: at 200 it sits 64 units back, at 136, while
    // the start position stays at 100.
    EXPECT_EQ(handler->drag().anchorPosition, Vec2(136, 100));
    EXPECT_EQ(handler->getStartPosition(), Vec2(100, 100));
    touchBegan(1, 300, 200);
    EXPECT_TRUE(decide());
    touchEnded(1, 300, 200);
    EXPECT_FALSE(decide());
    touchEnded(0, 200, 100);
    // A touch that became a drag gives no Decide when it ends, so the frames after it stay without
    // one.
    frame(2);
    EXPECT_FALSE(decide());
    EXPECT_EQ(handler->getDragVector(), Vec2());
}

TEST_F(PersistentTouchHandlerTest, ResetDropsTheTouchInProgress) {
    touchBegan(0, 100, 100);
    touchMoved(0, 150, 100);
    handler->reset();
    EXPECT_FALSE(handler->isTouching());
    EXPECT_EQ(handler->getDragVector(), Vec2());
    // The end of the dropped touch still arrives after the reset, and the new tap that follows it
    // must work as usual.
    touchEnded(0, 150, 100);
    touchBegan(0, 10, 10);
    touchEnded(0, 10, 10);
    frame();
    EXPECT_TRUE(decide());
}

TEST_F(PersistentTouchHandlerTest, TheSharedInstanceIsCreatedOnce) {
    PersistentTouchHandler* shared = PersistentTouchHandler::getInstance();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(PersistentTouchHandler::getInstance(), shared);
}

}  // namespace
