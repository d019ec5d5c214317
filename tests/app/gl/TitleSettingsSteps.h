// Into the title's settings for the display walks: from the program's start
// over the logo to the title's menu and its Settings entry, in a window of
// a given shape; the licence page's text, and the running scene read back
// for a look.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "engine/2d/Node.h"
#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/ui/ScrollView.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DesktopOfSize.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WindowShapes.h"
#include "ui/input/PadButton.h"

namespace apptest {

// Frames a step of the settings walks may wait for its scene.
constexpr int kSettingsWalkLimit = 900;
// Frames for the pages' one-frame and 1/120 s hand-overs.
constexpr int kSettingsWalkSettle = 20;

// The running scene read back; SETTINGS_GL_DUMP names a folder for its picture.
inline cocos2d::Image* settingsShot(const char* name) { return sceneShot(name, "SETTINGS_GL_DUMP"); }

// The label of the licence page's text.
inline cocos2d::Label* licencePageLabel(const nsMenu::MenuNodeConfigSteam& settings) {
    if (settings.licenceView == nullptr) return nullptr;
    for (cocos2d::Node* child : settings.licenceView->getInnerContainer()->getChildren()) {
        if (auto* label = dynamic_cast<cocos2d::Label*>(child)) return label;
    }
    return nullptr;
}

// From the program's start over the logo to the title's menu and into its
// Settings: the settings screen, or null (with the failure added) when the
// walk does not get there.
inline nsMenu::MenuNodeConfigSteam* openTitleSettings(PadWalk& walk) {
    if (!walk.run({
            waitForScene(kSceneLogo, kSettingsWalkLimit),
            tapUntilScene(PadButton::kDecide, kSceneTitle, kSettingsWalkLimit),
            tap(PadButton::kDecide),
            tap(PadButton::kDecide),
            idle(kSettingsWalkSettle),
        })) {
        ADD_FAILURE() << walk.failure();
        return nullptr;
    }
    auto* title = runningLayer<TitleScene>();
    auto* titleMenu =
        title != nullptr ? dynamic_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode)) : nullptr;
    if (titleMenu == nullptr || titleMenu->getManager() == nullptr) {
        ADD_FAILURE() << "no title menu";
        return nullptr;
    }
    for (int i = 0; i < kTitleEntryCount && titleMenu->getManager()->getFocus() != kTitleEntrySettings; ++i) {
        if (!walk.run({tap(PadButton::kDown)})) {
            ADD_FAILURE() << walk.failure();
            return nullptr;
        }
    }
    if (titleMenu->getManager()->getFocus() != kTitleEntrySettings ||
        !walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle)})) {
        ADD_FAILURE() << "the title menu's Settings was not chosen: " << walk.failure();
        return nullptr;
    }
    return dynamic_cast<nsMenu::MenuNodeConfigSteam*>(titleMenu->getSettingsPage());
}

// The title's settings in a window of a shape: the settings' window size,
// and a desktop that offers it.
struct SettingsWindow {
    WindowShape shape;
    cocos2d::Size desktop;
};
// One window of each shape.
inline constexpr SettingsWindow kSettingsWindows[] = {
    {kWindow4x3, cocos2d::Size(1280, 720)},
    {kWindow16x9, cocos2d::Size(1280, 720)},
    {kWindow21x9, cocos2d::Size(2560, 1080)},
};

inline void PrintTo(const SettingsWindow& window, std::ostream* out) { *out << window.shape.name; }

// The parameter's name in a test's name: the window's shape.
inline std::string settingsWindowName(const ::testing::TestParamInfo<SettingsWindow>& info) {
    return info.param.shape.name;
}

// Starts the program in `window`, walks into the title's settings and runs
// steps(walk, settings) there; then quits the game and undoes the set-up.
template <typename Steps>
void inTitleSettings(const SettingsWindow& window, Steps&& steps) {
    DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    chooseWindow(window.shape);
    DesktopOfSize desktop(window.desktop);
    playDemoGame(
        [&](AppDelegate&, PadWalk& walk) {
            ASSERT_TRUE(windowIs(window.shape));
            auto* settings = openTitleSettings(walk);
            ASSERT_NE(settings, nullptr);
            steps(walk, *settings);
        },
        DemoGameEnd::kQuit, &desktop);
    DemoLaunch::finish();
}

}  // namespace apptest
