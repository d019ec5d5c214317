// The program starts on the demo data in a real window, goes to the title,
// skips its opening and opens the menu; a picture of the screen then shows
// the logo and the menu with its cursor.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DemoData.h"
#include "app/PersistentServiceNode.h"
#include "app/SceneDirector.h"
#include "app/SceneFlow.h"
#include "app/TitleCurves.h"
#include "app/TitleMenuMode.h"
#include "app/TitleScene.h"
#include "core/ConfigData.h"
#include "core/GameWork.h"
#include "core/UiTextureCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "engine/Utils.h"
#include "platform/Input.h"
#include "platform/KeyState.h"
#include "platform/Store.h"
#include "tests/support/ScratchFolder.h"
#include "ui/InputManager.h"

namespace {

struct Colour {
    int r, g, b;
};

// Pixels of the picture (rows top to bottom, design points y up) inside box
// whose colour is within 40 of c on every channel.
int countNear(cocos2d::Image* image, const cocos2d::Rect& box, Colour c, float scale, float height) {
    int count = 0;
    const int x0 = static_cast<int>(box.getMinX() * scale);
    const int x1 = static_cast<int>(box.getMaxX() * scale);
    const int y0 = static_cast<int>((height - box.getMaxY()) * scale);
    const int y1 = static_cast<int>((height - box.getMinY()) * scale);
    for (int y = std::max(0, y0); y < std::min(image->getHeight(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image->getWidth(), x1); ++x) {
            const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
            if (std::abs(p[0] - c.r) <= 40 && std::abs(p[1] - c.g) <= 40 && std::abs(p[2] - c.b) <= 40) ++count;
        }
    }
    return count;
}

TitleScene* runningTitle() {
    cocos2d::Scene* running = cocos2d::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    for (cocos2d::Node* child : running->getChildren()) {
        if (auto* title = dynamic_cast<TitleScene*>(child)) return title;
    }
    return nullptr;
}

TEST(TitleGLTest, TheTitleShowsItsLogoAndMenu) {
    testsupport::ScratchFolder data;
    testsupport::ScratchFolder writable;
    std::string error;
    ASSERT_TRUE(writeDemoData(data.path(), &error)) << error;

    // Textures an earlier start-up in this process left behind name objects
    // of a GL context that no longer exists: drop them before a new window.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    for (auto& entry : uiTextureCache) {
        if (entry.second != nullptr) entry.second->release();
        entry.second = nullptr;
    }

    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->resetForTest();
    director->setFixedDeltaTimeForTest(true);
    cocos2d::FileUtils::getInstance()->setSearchPaths({data.path()});
    cocos2d::FileUtils::getInstance()->setWritablePathForTest(writable.path());
    cocos2d::UserDefault::resetForTest();
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey("screen_mode", 2);
    store->setIntegerForKey("resolution", 7);
    store->setIntegerForKey("borderless_resolution", 7);
    store->flush();
    platform::store::instance().setWritableFolder(writable.path());
    platform::store::instance().setLanguageOption("english");

    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePassForTest());

        cocos2d::Scene* titleScene = SceneFlow::createScene(kSceneTitle, 0);
        ASSERT_NE(titleScene, nullptr);
        sceneDirector().replaceScene(titleScene);
        for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(app.runOnePassForTest());
        TitleScene* title = runningTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getModeIndex(), TitleScene::kClockMode);

        // An ended touch skips the opening; the next one opens the menu.
        title->onTouchEnded(nullptr, nullptr);
        ASSERT_TRUE(app.runOnePassForTest());
        EXPECT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);
        title->onTouchEnded(nullptr, nullptr);
        for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePassForTest());
        ASSERT_EQ(title->getModeIndex(), TitleScene::kTitleMenuMode);
        auto* menu = static_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode));
        ASSERT_NE(menu->getManager(), nullptr);
        EXPECT_EQ(menu->getManager()->getFocus(), kTitleEntryNewGame);

        const cocos2d::Size win = director->getWinSize();
        cocos2d::RenderTexture* shot =
            cocos2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        ASSERT_NE(shot, nullptr);
        shot->beginWithClear(0, 0, 0, 1);
        director->getRunningScene()->visit();
        shot->end();
        cocos2d::Image* picture = cocos2d::utils::readTarget(shot);
        ASSERT_NE(picture, nullptr);
        const float scale = static_cast<float>(picture->getWidth()) / win.width;
        if (const char* dump = std::getenv("TITLE_GL_DUMP")) {
            std::vector<uint8_t> rgba(picture->getData(), picture->getData() + picture->getDataLen());
            const std::vector<uint8_t> png = encodeRgbaPng(picture->getWidth(), picture->getHeight(), rgba);
            FILE* f = std::fopen(dump, "wb");
            if (f != nullptr) {
                std::fwrite(png.data(), 1, png.size(), f);
                std::fclose(f);
            }
        }

        const TitleGeometry g = currentTitleGeometry();
        const float top = g.titleTop;
        // The logo's blue letters in the band above the menu.
        const int logo = countNear(picture, cocos2d::Rect(g.offX + 60, top - 140, 300, 140), {60, 140, 230}, scale,
                                   win.height);
        EXPECT_GT(logo, 500);
        // The menu: light text in the rows and the yellow cursor beside the
        // focused row.
        const cocos2d::Rect rows(g.offX + 180, top - 225, 90, 75);
        EXPECT_GT(countNear(picture, rows, {255, 255, 255}, scale, win.height), 50);
        const cocos2d::Rect cursor(g.offX + 150, top - 175, 40, 30);
        EXPECT_GT(countNear(picture, cursor, {255, 230, 90}, scale, win.height), 20);

        // With the default keys assigned (a first start has none until the
        // settings assign them), the keyboard moves the menu's focus and
        // decides: down ("S") to the gallery, then decide ("X") leaves the
        // title for it.
        gameWork->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
        platform::input::KeyState& keys = platform::input::keyState();
        keys.setFocused(true);
        auto tap = [&](SDL_Scancode scancode, SDL_Keycode keycode) {
            keys.keyDown(scancode, keycode);
            for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(app.runOnePassForTest());
            keys.keyUp(scancode);
            for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(app.runOnePassForTest());
        };
        tap(SDL_SCANCODE_S, SDLK_s);
        EXPECT_EQ(menu->getManager()->getFocus(), kTitleEntryGallery);
        tap(SDL_SCANCODE_X, SDLK_x);
        EXPECT_EQ(currentSceneId, kSceneGallery);
        keys.clear();

        app.applicationWillTerminate();
        shutdownGame();
        EXPECT_EQ(gameWork, nullptr);
    }
    SceneFlow::resetForTest();
    resetPersistentServiceNodeForTest();
    director->resetForTest();
    cocos2d::FileUtils::getInstance()->setWritablePathForTest("");
    cocos2d::UserDefault::resetForTest();
}

}  // namespace
