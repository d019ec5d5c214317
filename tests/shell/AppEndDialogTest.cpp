#include "shell/AppEndDialog.h"

#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "shell/SceneFlow.h"

namespace {

TEST(AppEndDialogTest, KeysChangeNothing) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->resetForTest();
    director->setFixedFrameStep(true);
    cocos2d::Scene* scene = cocos2d::Scene::create();
    AppEndDialog* dialog = AppEndDialog::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    director->runWithScene(scene);
    director->mainLoop();
    const size_t listeners = director->getEventDispatcher()->getListenerCountForTest();
    EXPECT_GE(listeners, 1u);
    const int sceneId = currentSceneId;
    for (auto key : {cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE, cocos2d::EventKeyboard::KeyCode::KEY_F4,
                     cocos2d::EventKeyboard::KeyCode::KEY_SPACE}) {
        cocos2d::EventKeyboard event(key, true);
        director->getEventDispatcher()->dispatchEvent(&event);
    }
    director->mainLoop();
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(dialog->getChildrenCount(), 0);
    EXPECT_EQ(currentSceneId, sceneId);
    EXPECT_FALSE(director->isEndRequested());
    director->resetForTest();
}

}  // namespace
