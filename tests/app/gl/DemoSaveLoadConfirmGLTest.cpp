// The classic save and load page's confirm on the demo data, in windows of
// each shape and several sizes a shape: once the chosen slot's row, its
// summary panel and the party's windows have slid up over the slot list,
// nothing of the list (its rows, their texts and frames, its scroll bar)
// shows through those windows, the windows lie whole on the screen and the
// question reads on its own window. Back from the confirm, the list shows
// again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "engine/ui/ScrollView.h"
#include "menu/saveload/MenuNodeSaveLoadSteam.h"
#include "menu/saveload/SaveLoadGameSteamScene.h"
#include "menu/saveload/SaveLoadRules.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/LabelInPicture.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/WindowShapes.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/CustomButton.h"

namespace saveloadconfirm_gl {

using apptest::idle;
using apptest::waitForScene;
using apptest::WindowShape;

constexpr int kConfirmWalkLimit = 900;
// Frames the confirm may take to slide in or out (0.15 s, a frame later).
constexpr int kSlideFrameLimit = 60;
// Frames looked at once the slide has ended: the steady picture.
constexpr int kSteadyFrames = 10;
// A pixel of the page's windows is covered when they hide at least half of
// what lies under them.
constexpr int kCoveredAlpha = 128;
// How far a pixel may differ between two drawings of the same page (the
// rounding of blending): a list showing through the windows differs by
// more.
constexpr int kSamePixelWithin = 2;

// A 4:3 window larger than the smallest one.
constexpr WindowShape kWindow4x3Large{"FourByThree1024", 6, 1024.0f, 768.0f};
constexpr WindowShape kConfirmWindows[] = {apptest::kWindow4x3,      kWindow4x3Large,
                                           apptest::kWindow16x9,     apptest::kWindow16x9Large,
                                           apptest::kWindow21x9,     apptest::kWindow21x9Large,
                                           apptest::kWindow21x9Largest};

// The running scene drawn with the page's slot list (its view and scroll
// bar) hidden, whatever the page shows of it now.
cocos2d::Image* sceneWithoutTheList(nsMenu::MenuNodeSaveLoadSteam& page) {
    std::vector<std::pair<cocos2d::Node*, bool>> list;
    for (cocos2d::Node* node : {static_cast<cocos2d::Node*>(page.listView), page.listScrollBar}) {
        if (node != nullptr) list.emplace_back(node, node->isVisible());
    }
    for (auto& [node, visible] : list) node->setVisible(false);
    cocos2d::Image* picture = apptest::readRunningScene();
    for (auto& [node, visible] : list) node->setVisible(visible);
    return picture;
}

// Of the pixels the windows cover, those whose colour differs between the
// two pictures by more than blending's rounding; -1 when the pictures do
// not match in size.
int coveredPixelsThatDiffer(cocos2d::Image* windows, cocos2d::Image* a, cocos2d::Image* b) {
    for (cocos2d::Image* p : {windows, a, b}) {
        if (p == nullptr || p->getDataLen() != windows->getDataLen()) return -1;
    }
    int differ = 0;
    for (ssize_t i = 0; i < windows->getDataLen(); i += 4) {
        if (windows->getData()[i + 3] < kCoveredAlpha) continue;
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a->getData()[i + c] - b->getData()[i + c]) > kSamePixelWithin) {
                ++differ;
                break;
            }
        }
    }
    return differ;
}

// Pixels the windows cover.
int coveredPixels(cocos2d::Image* windows) {
    int covered = 0;
    for (ssize_t i = 3; windows != nullptr && i < windows->getDataLen(); i += 4) {
        if (windows->getData()[i] >= kCoveredAlpha) ++covered;
    }
    return covered;
}

// The windows' pixels lie inside the screen's visible part (the picture is
// of the whole design area, which may reach past it on either side).
::testing::AssertionResult windowsInsideTheScreen(cocos2d::Image* windows) {
    if (windows == nullptr) return ::testing::AssertionFailure() << "no picture of the windows";
    const int width = windows->getWidth();
    const int height = windows->getHeight();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (windows->getData()[(static_cast<size_t>(y) * width + x) * 4 + 3] < kCoveredAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    cocos2d::Director* director = cocos2d::Director::getInstance();
    const float scale = apptest::shotScale(windows);
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    const cocos2d::Size visible = director->getVisibleSize();
    // The screen's edges in whole pixels of the picture.
    const auto pixel = [scale](float points) { return static_cast<int>(std::lround(points * scale)); };
    const float winHeight = director->getWinSize().height;
    const int screenLeft = pixel(origin.x);
    const int screenRight = pixel(origin.x + visible.width) - 1;
    const int screenTop = pixel(winHeight - origin.y - visible.height);
    const int screenBottom = pixel(winHeight - origin.y) - 1;
    if (right < left) return ::testing::AssertionFailure() << "the windows draw nothing";
    if (left >= screenLeft && right <= screenRight && top >= screenTop && bottom <= screenBottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the windows span pixels x " << left << "-" << right << ", y " << top << "-"
                                         << bottom << " of a screen x " << screenLeft << "-" << screenRight << ", y "
                                         << screenTop << "-" << screenBottom;
}

class DemoSaveLoadConfirmGLTest : public ::testing::TestWithParam<WindowShape> {};

TEST_P(DemoSaveLoadConfirmGLTest, TheConfirmsWindowsShowNothingOfTheSlotListBehindThem) {
    const WindowShape& shape = GetParam();
    apptest::DemoLaunch launch;
    ASSERT_TRUE(apptest::prepareInWindow(launch, shape));
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::windowIs(shape));
        // A journey in slot 0, the other slots empty: the title's Load
        // opens the classic page on slot 0.
        ASSERT_TRUE(apptest::writeSaveAfterOpening(demofield::kLanternRowMap, demofield::kRowArrivalX,
                                                   demofield::kRowArrivalY, demofield::kFacingDown));
        ASSERT_TRUE(apptest::walkToTitlesFirstEntry(walk, kConfirmWalkLimit) &&
                    walk.run({waitForScene(kSceneLoadFromTitle, kConfirmWalkLimit), idle(apptest::kMenuStepSettle)}))
            << walk.failure();
        auto* host = apptest::runningLayer<SaveLoadGameSteamScene>();
        ASSERT_NE(host, nullptr);
        auto* page = dynamic_cast<nsMenu::MenuNodeSaveLoadSteam*>(host->page);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->cursorSlot, 0);
        ASSERT_NE(page->listView, nullptr);

        // Decide on the slot: its confirm slides in and stays.
        ASSERT_TRUE(walk.run({apptest::tap(PadButton::kDecide)})) << walk.failure();
        ASSERT_TRUE(apptest::idleUntil(walk, [&] { return page->confirmOpen && !page->animating; }, kSlideFrameLimit))
            << "the confirm never finished sliding in";
        ASSERT_TRUE(walk.run({idle(kSteadyFrames)})) << walk.failure();
        ASSERT_NE(page->slideRow, nullptr);

        cocos2d::Image* picture =
            apptest::sceneShot((std::string("saveload-confirm-") + shape.name).c_str(), "MERIDIAN_SHOT_DIR");
        cocos2d::Image* withoutList = sceneWithoutTheList(*page);
        // The slot's row, its summary panel and the party's windows.
        cocos2d::Image* windows = apptest::readNodesAlone({page->slideRow, page->partyNode});
        ASSERT_GT(coveredPixels(windows), 0) << "the confirm's windows draw nothing";
        EXPECT_EQ(coveredPixelsThatDiffer(windows, picture, withoutList), 0)
            << "the slot list shows through the confirm's windows";
        EXPECT_TRUE(windowsInsideTheScreen(windows));
        EXPECT_TRUE(apptest::textInPicture(nsMenu::confirmQuestionText(nsMenu::kModeSlotLoad, true),
                                           (std::string("saveload-question-") + shape.name).c_str()))
            << "the question does not read on its window";

        // Cancel: the confirm slides out and the list is seen again.
        ASSERT_TRUE(walk.run({apptest::tap(PadButton::kCancel)})) << walk.failure();
        ASSERT_TRUE(apptest::idleUntil(walk, [&] { return !page->confirmOpen && !page->animating; }, kSlideFrameLimit))
            << "the confirm never finished sliding out";
        cocos2d::Image* listBack = apptest::readRunningScene();
        cocos2d::Image* listAlone = apptest::readNodesAlone({page->listView});
        ASSERT_GT(coveredPixels(listAlone), 0) << "the list is not drawn once the confirm has gone";
        EXPECT_GT(coveredPixelsThatDiffer(listAlone, listBack, sceneWithoutTheList(*page)), 0)
            << "the list does not show once the confirm has gone";
    });
    apptest::DemoLaunch::finish();
}

INSTANTIATE_TEST_SUITE_P(Windows, DemoSaveLoadConfirmGLTest, ::testing::ValuesIn(kConfirmWindows),
                         apptest::windowShapeName);

}  // namespace saveloadconfirm_gl
