// The second stop of the demo game (tools/demodata/README.md): a new game's
// field hands over to the opening credits, a page at a time, until the five
// pages have shown; then the cottage's script asks for the hero's name, the
// player keeps the default, Pell, and the field comes back on Wick Cottage
// with the leader on the floor. The opening runs once.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Image.h"
#include "field/script/AtelObjectWords.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameInputScene.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoCottage.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kOpeningWalkLimit = 900;
constexpr int kCreditPageFrames = 400;  // a field start and one page's fade in, hold and fade out

// Whether the picture shows a lit pixel (a credit line's white) anywhere.
bool showsLitPixel(cocos2d::Image* shot) {
    if (shot == nullptr) return false;
    const unsigned char* p = shot->getData();
    const size_t bytes = static_cast<size_t>(shot->getDataLen());
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        if (p[i] > 200 && p[i + 1] > 200 && p[i + 2] > 200) return true;
    }
    return false;
}

TEST(DemoWalkOpeningGLTest, NewGameShowsTheFiveCreditPagesThenAsksTheHerosName) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkNewGameToOpening(walk, kOpeningWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        CommonData& common = gameWork->commonData;
        EXPECT_EQ(gameWork->playData.mapId, 0);

        // Each page: the field hands over to the credits, which show their
        // page's lines half-way through and then give the field back.
        for (int page = 1; page <= demofield::kCreditPages; ++page) {
            ASSERT_TRUE(walk.run({waitForScene(kSceneOpeningCredits, kCreditPageFrames), idle(45)}))
                << "page " << page << ": " << walk.failure();
            EXPECT_EQ(common.creditPage, page);
            EXPECT_TRUE(showsLitPixel(apptest::sceneShot("opening-credits", "MERIDIAN_SHOTS"))) << page;
            if (page < demofield::kCreditPages) {
                ASSERT_TRUE(walk.run({waitForScene(kSceneField, kCreditPageFrames)})) << walk.failure();
            }
        }

        // Then the name: slot 0 offers Pell.
        ASSERT_TRUE(walk.run({waitForScene(kSceneNameEntry, kCreditPageFrames), idle(2)})) << walk.failure();
        auto* entry = apptest::runningLayer<NameInputScene>();
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->nameEdit, nullptr);
        EXPECT_EQ(entry->nameEdit->getText(), "Pell");
        apptest::sceneShot("opening-name", "MERIDIAN_SHOTS");

        // Kept, it is the hero's name, and the cottage is back with the
        // leader on the floor.
        ASSERT_TRUE(walk.run({
            tap(PadButton::kDown), tap(PadButton::kDecide), idle(2),
            tap(PadButton::kUp), tap(PadButton::kDecide),
            waitForScene(kSceneField, kOpeningWalkLimit),
            idle(30),
        })) << walk.failure();
        EXPECT_EQ(common.names.names[demofield::kHeroNameSlot], "Pell");
        EXPECT_EQ(gameWork->playData.mapId, 0);
        EXPECT_EQ(gameWork->playData.vars[demofield::kCreditsShownStoryByte], demofield::kCreditPages);
        EXPECT_NE(gameWork->playData.vars[demofield::kHeroNamedStoryByte], 0);
        const AtelObject& leader = common.fieldObjects[1];
        EXPECT_EQ(leader.v[atelword::kTileX], 7);
        EXPECT_EQ(leader.v[atelword::kTileY], 9);
        EXPECT_EQ(gameWork->playData.brightness, 15);

        // Neither the credits nor the name come again.
        ASSERT_TRUE(walk.run({idle(120)})) << walk.failure();
        EXPECT_EQ(currentSceneId, kSceneField);
        EXPECT_EQ(common.creditPage, demofield::kCreditPages);
    });
}

}  // namespace
