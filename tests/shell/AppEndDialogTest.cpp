#include "shell/AppEndDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "shell/SceneFlow.h"

namespace {

using cocos2d::EventKeyboard;

// The layer draws nothing and listens to the keyboard for as long as it is
// in the scene; the keys it hears still reach the scene's own listeners, and
// none of them ends the program or changes the scene.
TEST(AppEndDialogTest, ListensToKeysWithoutActingOnThemOrKeepingThemFromTheScene) {
    cocos2d::Director::destroyInstance();
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->setFixedFrameStep(true);
    cocos2d::EventDispatcher* dispatcher = director->getEventDispatcher();
    cocos2d::Scene* scene = cocos2d::Scene::create();
    // The scene's own key listener, on a node drawn below the layer.
    cocos2d::Node* below = cocos2d::Node::create();
    scene->addChild(below);
    std::vector<EventKeyboard::KeyCode> heard;
    cocos2d::EventListenerKeyboard* sceneKeys = cocos2d::EventListenerKeyboard::create();
    sceneKeys->onKeyPressed = [&heard](EventKeyboard::KeyCode key, cocos2d::Event*) { heard.push_back(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(sceneKeys, below);
    const size_t listenersBefore = dispatcher->getListenerCount();

    AppEndDialog* dialog = AppEndDialog::create();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dispatcher->getListenerCount(), listenersBefore + 1) << "one keyboard listener of its own";
    scene->addChild(dialog);
    director->runWithScene(scene);
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(director->getRenderer()->getBackend());
    recorder->clearRecords();
    director->mainLoop();
    EXPECT_EQ(dialog->getChildrenCount(), 0);
    EXPECT_TRUE(recorder->draws().empty()) << "the layer shows nothing";

    const int sceneId = currentSceneId;
    const std::vector<EventKeyboard::KeyCode> keys = {EventKeyboard::KeyCode::KEY_ESCAPE,
                                                      EventKeyboard::KeyCode::KEY_F4,
                                                      EventKeyboard::KeyCode::KEY_SPACE};
    for (EventKeyboard::KeyCode key : keys) {
        EventKeyboard event(key, true);
        dispatcher->dispatchEvent(&event);
    }
    director->mainLoop();
    EXPECT_EQ(heard, keys) << "the layer keeps no key from the scene";
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(currentSceneId, sceneId);
    EXPECT_FALSE(director->isEndRequested());
    EXPECT_TRUE(recorder->draws().empty());

    // Taken out of the scene, it listens no more.
    dialog->removeFromParent();
    EXPECT_EQ(dispatcher->getListenerCount(), listenersBefore);
    cocos2d::Director::destroyInstance();
}

}  // namespace
