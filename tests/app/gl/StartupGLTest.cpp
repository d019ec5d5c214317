// The program starts on the demo data in a real window, runs a few hundred
// frames and reaches its first scene.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/intro/TavoLogoScene.h"
#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "platform/store/Store.h"
#include "shell/AchievementDataManager.h"
#include "shell/PersistentServiceNode.h"
#include "shell/PlaceholderScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tools/demodata/DemoData.h"

namespace {

// The menu's message file and the line of its title.
constexpr int kStartupMenuMessages = 35;
constexpr int kStartupMenuTitleLine = 31;

TEST(StartupGLTest, ReachesTheFirstSceneOnTheDemoData) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    cocos2d::Director* director = cocos2d::Director::getInstance();

    apptest::runDemoProgram([&](AppDelegate& app) {
        ASSERT_NE(director->getOpenGLView(), nullptr);
        EXPECT_EQ(director->getOpenGLView()->getFrameSize().width, 800.0f);
        EXPECT_EQ(director->getContentScaleFactor(), 2.0f);
        for (int frame = 0; frame < 300; ++frame) ASSERT_TRUE(app.runOnePass()) << "frame " << frame;

        EXPECT_EQ(languageIndex, 1);
        EXPECT_EQ(currentSceneId, kSceneLogo);
        cocos2d::Scene* running = director->getRunningScene();
        ASSERT_NE(running, nullptr);
        bool logoShown = false;
        for (cocos2d::Node* child : running->getChildren()) logoShown = logoShown || dynamic_cast<TavoLogoScene*>(child);
        EXPECT_TRUE(logoShown);
        EXPECT_EQ(getPersistentServiceNode()->getParent(), running);
        EXPECT_GE(director->getTotalFrames(), 300u);

        // What the start-up built from the demo data.
        ASSERT_NE(gameWork, nullptr);
        ASSERT_NE(memoryImage, nullptr);
        ASSERT_NE(msgData, nullptr);
        // The message store holds the demo's texts: the menu's title line.
        EXPECT_EQ(msgData->getText(kStartupMenuMessages, kStartupMenuTitleLine), "Menu");
        ASSERT_NE(achievementDataManager, nullptr);
        EXPECT_EQ(achievementDataManager->size(), 35u);
        EXPECT_EQ(gameWork->commonData.configData.version, 15);
        // No settings file and no saves: the start-up wrote no save data.
        EXPECT_FALSE(existsInWritablePath("common.bin"));
        EXPECT_FALSE(existsInWritablePath("meta.bin"));

        app.applicationWillTerminate();
        shutdownGame();
        EXPECT_EQ(gameWork, nullptr);
    }, apptest::DemoGameEnd::kLeave);
    apptest::DemoLaunch::finish();
}

}  // namespace
