// What a player sees on the way from the ending to the title: the
// high-speed ending's stars, its epilogue rolling up and its closing card
// while it waits for the confirm (never a black wait), the staff roll's
// credits of the team to its own music, the clear-result questions' window
// without a seam across it and their buttons with their labels and the
// focus frame on them, and the load page, which
// names a fresh clear result as the new game it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "menu/saveload/SaveLoadHost.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoEndingRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoStopChecks.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tools/demodata/DemoEnding.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kLookEndingVariableInt = 512 + 2 * demoending::kEndingVariable;
// The ending's list reaches the place where it takes the confirm once its
// roll has risen: about 12 s; the bound is well above it.
constexpr int kLookCardLimit = 1500;
constexpr uint32_t kLookConfirmPlace = 0x73DD;
constexpr int kLookNoButton = 1;  // the questions open on "No"

// The question's window spans the screen's middle: a column a quarter in
// from the left, between these shares of the height from the top, runs
// down its inside clear of its text and frame. Down it the band's blue
// fades into the body without a seam: no two pixels one above the other
// differ by more than kLookSeamStep in a colour.
constexpr float kLookWindowColumn = 0.25f;
constexpr float kLookWindowInsideTop = 0.31f;
constexpr float kLookWindowInsideBottom = 0.62f;
constexpr int kLookSeamStep = 24;

int largestStepDownTheWindow(cocos2d::Image* picture) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const cocos2d::Rect column(win.width * kLookWindowColumn, win.height * (1.0f - kLookWindowInsideBottom), 1.0f,
                               win.height * (kLookWindowInsideBottom - kLookWindowInsideTop));
    int largest = 0;
    int last[3] = {-1, -1, -1};
    apptest::visitShotPixels(picture, column, [&](int x, int, int r, int g, int b) {
        if (x != static_cast<int>(column.getMinX() * apptest::shotScale(picture))) return;
        const int now[3] = {r, g, b};
        for (int c = 0; c < 3 && last[0] >= 0; ++c) largest = std::max(largest, std::abs(now[c] - last[c]));
        std::copy(now, now + 3, last);
    });
    return largest;
}

// A label of the roll holding line (the roll pads its lines) lies wholly on
// the screen; the roll keeps a second copy of each line a period away.
bool epilogueLineOnScreen(const std::string& line) {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    bool shown = false;
    forEachNodeRecursive(director->getRunningScene(), [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label == nullptr || !label->isVisible() || label->getString().find(line) == std::string::npos) return;
        if (apptest::boxWithin(apptest::screenBox(label), screen)) shown = true;
    });
    return shown;
}

// The ending, once its epilogue stands and its card shows: stars, the
// roll's lines and the card on a picture of many colours, the list at the
// place where the confirm is taken.
void expectEndingCard(apptest::PadWalk& walk) {
    auto* host = apptest::runningLayer<SpecialEventScene>();
    ASSERT_NE(host, nullptr);
    auto* ending = dynamic_cast<SceneSpecialEventEndingHighSpeed*>(host->event.get());
    ASSERT_NE(ending, nullptr);
    std::string why;
    EXPECT_TRUE(apptest::screenShowsAPicture(apptest::sceneShot("ending-stream", "ENDING_GL_DUMP"), &why)) << why;
    ASSERT_TRUE(apptest::idleUntil(walk, [ending]() { return ending->titleRecord.visible != 0; }, kLookCardLimit))
        << "the closing card never shows";
    EXPECT_EQ(memoryImage->read16(specialevent::objectAddress(specialevent::kFirstListObject,
                                                              specialevent::kObjectPosition)),
              kLookConfirmPlace)
        << "the ending takes the confirm once its card shows";
    EXPECT_TRUE(apptest::sceneShowsTextContaining("lights them one by one")) << "the epilogue's last line";
    EXPECT_TRUE(epilogueLineOnScreen("The lamps along the river")) << "the epilogue's first line is off the screen";
    cocos2d::Image* card = apptest::sceneShot("ending-card", "ENDING_GL_DUMP");
    EXPECT_TRUE(apptest::screenShowsAPicture(card, &why)) << why;
    EXPECT_GT(apptest::shotColourCount(card), 8) << "stars, lines and the card";
    EXPECT_FALSE(host->reported) << "the ending waits for the confirm";
}

TEST(DemoEndingLookGLTest, TheEndingTheCreditsTheQuestionsAndTheClearRecordShow) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, apptest::kEndingSceneLimit)) << walk.failure();
        gameWork->playData.vars[kLookEndingVariableInt] = 1;

        bool throughSavePage = false;
        apptest::endingToTitleThroughTheClearSave(walk, [&](const char* name) {
            const std::string stop = name;
            std::string why;
            if (stop == "high-speed-ending") {
                expectEndingCard(walk);
            } else if (stop == "staff-roll") {
                EXPECT_TRUE(apptest::staffRollNamesTheTeam(&why)) << why;
            } else if (stop == "save-question") {
                cocos2d::Image* question = apptest::sceneShot("save-question", "ENDING_GL_DUMP");
                ASSERT_NE(question, nullptr);
                EXPECT_LE(largestStepDownTheWindow(question), kLookSeamStep) << "a seam across the window";
                EXPECT_TRUE(apptest::yesNoButtonsLookRight("Yes", "No", kLookNoButton, &why)) << why;
            } else if (stop == "clear-save") {
                throughSavePage = currentSceneId == kSceneSave;
                if (!throughSavePage) {
                    EXPECT_TRUE(apptest::yesNoButtonsLookRight("Yes", "No", kLookNoButton, &why)) << why;
                }
            }
        });
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_EQ(currentSceneId, kSceneTitle);

        // The title's menu opens on Load; the load page shows the slot the
        // clear result went to.
        const int slot = gameWork->commonData.configData.lastSavedSlot;
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), tap(PadButton::kDecide), idle(apptest::kTitleMenuOpenFrames),
                              tap(PadButton::kDecide), waitForScene(kSceneLoadFromTitle, apptest::kEndingSceneLimit),
                              idle(apptest::kMenuStepSettle)}))
            << walk.failure();
        auto* host = apptest::runningLayer<SaveLoadHost>();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->page, nullptr);
        ASSERT_TRUE(apptest::moveSlotCursor(walk, *host->page, slot)) << walk.failure();
        apptest::sceneShot("load-page", "ENDING_GL_DUMP");
        std::string why;
        if (throughSavePage) {
            // The save page saved the clear result the design makes: a new
            // game that keeps the clear count.
            EXPECT_TRUE(apptest::pageShowsFreshClear(slot, 1, &why)) << why;
        } else {
            // Written straight into the game's own slot: the saved game,
            // marked as cleared, shown as the game it is.
            EXPECT_FALSE(host->page->summaries[static_cast<size_t>(slot)].isFreshClearResult());
        }
    });
}

}  // namespace
