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
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "engine/Utils.h"
#include "platform/Input.h"
#include "platform/KeyState.h"
#include "platform/Store.h"
#include "tests/app/gl/DemoLaunch.h"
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

// Writes the picture as a PNG to the path in the environment variable, when
// it is set (to look at what a failing check saw).
void dumpIfAsked(cocos2d::Image* picture, const char* variable) {
    const char* path = std::getenv(variable);
    if (path == nullptr || picture == nullptr) return;
    std::vector<uint8_t> rgba(picture->getData(), picture->getData() + picture->getDataLen());
    const std::vector<uint8_t> png = encodeRgbaPng(picture->getWidth(), picture->getHeight(), rgba);
    if (FILE* file = std::fopen(path, "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

// The running scene drawn into a target of the design size, read back.
cocos2d::Image* screenshot() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Size win = director->getWinSize();
    cocos2d::RenderTexture* shot =
        cocos2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (shot == nullptr) return nullptr;
    shot->beginWithClear(0, 0, 0, 1);
    director->getRunningScene()->visit();
    shot->end();
    return cocos2d::utils::readTarget(shot);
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
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    cocos2d::Director* director = cocos2d::Director::getInstance();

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
        cocos2d::Image* picture = screenshot();
        ASSERT_NE(picture, nullptr);
        const float scale = static_cast<float>(picture->getWidth()) / win.width;
        dumpIfAsked(picture, "TITLE_GL_DUMP");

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

        // The era select over the demo warp picture: the swirl fills the
        // screen behind the dial with changing colours, tinted blue at first.
        gameWork->playData.mapId = 496;
        cocos2d::Scene* eraScene = SceneFlow::createScene(kSceneEraSelect, 0);
        ASSERT_NE(eraScene, nullptr);
        sceneDirector().replaceScene(eraScene);
        for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app.runOnePassForTest());
        cocos2d::Image* era = screenshot();
        ASSERT_NE(era, nullptr);
        dumpIfAsked(era, "ERA_GL_DUMP");
        int lit = 0;
        int blue = 0;
        const int w = era->getWidth();
        for (int y = 0; y < era->getHeight(); y += 8) {
            for (int x = 0; x < w; x += 8) {
                const unsigned char* p = era->getData() + (static_cast<size_t>(y) * w + x) * 4;
                if (p[0] + p[1] + p[2] > 30) ++lit;
                if (p[2] > p[0] + 20) ++blue;
            }
        }
        const int samples = (w / 8) * (era->getHeight() / 8);
        EXPECT_GT(lit, samples * 3 / 4);
        EXPECT_GT(blue, samples / 2);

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
