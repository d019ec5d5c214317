// The title shown in a started program and skipped to its menu as a
// player's touches skip it: the first ends the opening (the clock at rest,
// the logo in place), the second opens the menu.
#pragma once

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/title/TitleScene.h"
#include "engine/2d/Scene.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"

namespace apptest {

// Sets *title to the title scene showing its menu; a fatal failure when
// it does not come.
inline void showTitleMenu(AppDelegate& app, TitleScene** title) {
    for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePass());
    cocos2d::Scene* titleScene = SceneFlow::createScene(kSceneTitle, 0);
    ASSERT_NE(titleScene, nullptr);
    sceneDirector().replaceScene(titleScene);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(app.runOnePass());
    *title = runningLayer<TitleScene>();
    ASSERT_NE(*title, nullptr);
    (*title)->onTouchEnded(nullptr, nullptr);
    ASSERT_TRUE(app.runOnePass());
    (*title)->onTouchEnded(nullptr, nullptr);
    for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePass());
    ASSERT_EQ((*title)->getModeIndex(), TitleScene::kTitleMenuMode);
}

}  // namespace apptest
