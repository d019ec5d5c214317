// The program starts on the demo data in a real window, goes to the title,
// skips its opening and opens the menu; a picture of the screen then shows
// the logo and the menu with its cursor, and a capture device in place of
// the sound card records the title piece and the cursor sound.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ClockMode.h"
#include "app/FrontEndSound.h"
#include "app/title/TitleCurves.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "core/state/ConfigData.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "platform/Thread.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "platform/store/Store.h"
#include "shell/PersistentServiceNode.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundPort.h"
#include "sound/output/OutputDriver.h"
#include "tests/app/gl/CapturedSound.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/sound/MixTestSupport.h"
#include "tools/demodata/DemoData.h"
#include "ui/menu/InputManager.h"

namespace {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;

using apptest::kCapturedAudible;
using apptest::kCapturedQuiet;
using apptest::pumpUntilHeard;
using apptest::pumpUntilQuiet;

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
    if (const char* path = std::getenv(variable)) apptest::writePicturePng(picture, path);
}

// The running scene drawn into a target of the design size, read back.
cocos2d::Image* screenshot() { return apptest::readRunningScene(); }

// Shows the title scene (its opening, the swinging clock, starts).
void startTitle(AppDelegate& app, TitleScene** title) {
    cocos2d::Scene* titleScene = SceneFlow::createScene(kSceneTitle, 0);
    ASSERT_NE(titleScene, nullptr);
    sceneDirector().replaceScene(titleScene);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(app.runOnePass());
    *title = apptest::runningLayer<TitleScene>();
    ASSERT_NE(*title, nullptr);
}

// An ended touch skips the opening; the next one opens the menu, focused on
// New Game. No pad is plugged in: the start line and the menu's footer
// speak of keys.
void openTitleMenu(AppDelegate& app, TitleScene* title, TitleMenuMode** menu) {
    title->onTouchEnded(nullptr, nullptr);
    ASSERT_TRUE(app.runOnePass());
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);
    EXPECT_TRUE(apptest::sceneShowsText("Press any key")) << "the start line does not name keys";
    title->onTouchEnded(nullptr, nullptr);
    for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePass());
    ASSERT_EQ(title->getModeIndex(), TitleScene::kTitleMenuMode);
    EXPECT_TRUE(apptest::sceneShowsText("Press a key to choose")) << "the footer does not name keys";
    *menu = static_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode));
    ASSERT_NE((*menu)->getManager(), nullptr);
    EXPECT_EQ((*menu)->getManager()->getFocus(), kTitleEntryNewGame);
}

// With the default keys assigned (a first start has none until the settings
// assign them), a key pressed for two frames and released for two.
void tapKey(AppDelegate& app, SDL_Scancode scancode, SDL_Keycode keycode) {
    gameWork->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
    platform::input::KeyState& keys = platform::input::keyState();
    keys.setFocused(true);
    keys.keyDown(scancode, keycode);
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(app.runOnePass());
    keys.keyUp(scancode);
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(app.runOnePass());
    keys.clear();
}

TEST(TitleGLTest, TheTitleShowsItsLogoAndMenu) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    cocos2d::Director* director = cocos2d::Director::getInstance();

    apptest::runDemoProgram([&](AppDelegate& app) {
        for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePass());

        TitleScene* title = nullptr;
        ASSERT_NO_FATAL_FAILURE(startTitle(app, &title));
        EXPECT_EQ(title->getModeIndex(), TitleScene::kClockMode);
        TitleMenuMode* menu = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTitleMenu(app, title, &menu));

        const cocos2d::Size win = director->getWinSize();
        cocos2d::Image* picture = screenshot();
        ASSERT_NE(picture, nullptr);
        const float scale = static_cast<float>(picture->getWidth()) / win.width;
        dumpIfAsked(picture, "TITLE_GL_DUMP");

        const TitleGeometry g = currentTitleGeometry();
        const float top = g.titleTop;
        // The logo in the band above the menu: the game's name in gold
        // letters among the lantern, the lamps and the clock, in many colours.
        const cocos2d::Rect band(g.offX + 60, top - 140, 300, 140);
        EXPECT_GT(countNear(picture, band, {250, 226, 140}, scale, win.height), 500);
        EXPECT_GT(apptest::shotColourCount(picture, band), 8);
        // The menu: light text in the rows and the yellow cursor beside the
        // focused row.
        const cocos2d::Rect rows(g.offX + 180, top - 225, 90, 75);
        EXPECT_GT(countNear(picture, rows, {255, 255, 255}, scale, win.height), 50);
        const cocos2d::Rect cursor(g.offX + 150, top - 175, 40, 30);
        EXPECT_GT(countNear(picture, cursor, {255, 230, 90}, scale, win.height), 20);

        // The keyboard moves the menu's focus and decides: down ("S") to the
        // gallery, then decide ("X") leaves the title for it.
        ASSERT_NO_FATAL_FAILURE(tapKey(app, SDL_SCANCODE_S, SDLK_s));
        EXPECT_EQ(menu->getManager()->getFocus(), kTitleEntryGallery);
        ASSERT_NO_FATAL_FAILURE(tapKey(app, SDL_SCANCODE_X, SDLK_x));
        EXPECT_EQ(currentSceneId, kSceneGallery);

        // The era select over the demo warp picture: the swirl fills the
        // screen behind the dial with changing colours, tinted blue at first.
        gameWork->playData.mapId = 496;
        cocos2d::Scene* eraScene = SceneFlow::createScene(kSceneEraSelect, 0);
        ASSERT_NE(eraScene, nullptr);
        sceneDirector().replaceScene(eraScene);
        for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app.runOnePass());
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
    }, apptest::DemoGameEnd::kLeave);
    apptest::DemoLaunch::finish();
}

// With a capture device in place of the sound card: the title piece is
// heard while the title runs, and once it has been stopped, a cursor move in
// the menu is heard on its own.
TEST(TitleGLTest, TheTitlePieceAndTheCursorAreHeard) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    mixtest::CaptureFactory devices;
    WASAPI::SetDeviceFactory(devices.Make());

    apptest::runDemoProgram([&](AppDelegate& app) {
        for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePass());
        ASSERT_TRUE(soundEngineReady) << "the demo data's sound configuration did not start the engine";

        TitleScene* title = nullptr;
        ASSERT_NO_FATAL_FAILURE(startTitle(app, &title));
        EXPECT_EQ(soundPort()->soundPortState.channels[0].number, ClockMode::kTitleMusic);
        for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
            platform::thread::sleepMs(1);
        }
        platform::audio::CaptureDevice* device = devices.Latest();
        ASSERT_NE(device, nullptr);
        EXPECT_GT(pumpUntilHeard(device), kCapturedAudible) << "the title piece is silent";
        EXPECT_TRUE(TitleScene::isTitleMusicPlaying());

        TitleMenuMode* menu = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTitleMenu(app, title, &menu));
        // The music stopped, the output falls silent.
        stopMusicNow();
        for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(app.runOnePass());
        ASSERT_LT(pumpUntilQuiet(device), kCapturedQuiet) << "the output does not fall silent without music";

        // Down ("S") moves the cursor, which sounds effect 0; without a
        // channel of its own it plays on the second effect channel.
        ASSERT_NO_FATAL_FAILURE(tapKey(app, SDL_SCANCODE_S, SDLK_s));
        EXPECT_EQ(menu->getManager()->getFocus(), kTitleEntryGallery);
        EXPECT_EQ(soundPort()->soundPortState.channels[2].number, 0);
        EXPECT_GT(pumpUntilHeard(device), kCapturedAudible) << "the cursor move is silent";

        app.applicationWillTerminate();
        shutdownGame();
        EXPECT_EQ(gameWork, nullptr);
        EXPECT_FALSE(soundEngineReady);
    }, apptest::DemoGameEnd::kLeave);
    apptest::DemoLaunch::finish();
}

}  // namespace
