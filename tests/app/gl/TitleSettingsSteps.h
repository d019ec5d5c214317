// Into the title's settings for the display walks: from the program's start
// over the logo to the title's menu and its Settings entry, the licence
// page's text, and the running scene read back for a look.
#pragma once

#include <gtest/gtest.h>

#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "engine/2d/Node.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "engine/ui/ScrollView.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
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

}  // namespace apptest
