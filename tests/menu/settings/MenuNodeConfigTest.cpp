#include "menu/settings/MenuNodeConfig.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/files/FileAccess.h"
#include "core/state/ConfigData.h"
#include "engine/2d/Sprite.h"
#include "menu/settings/ConfigFocusGraph.h"
#include "menu/settings/keys/KeyBindingSession.h"
#include "menu/settings/keys/PadAssignmentSession.h"
#include "tests/menu/ConfigScreenFixture.h"
#include "ui/input/PadButton.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/ConfigPager.h"

namespace {

using nsMenu::MenuNodeConfig;

class MenuNodeConfigTest : public configtest::ConfigScreenTest {
protected:
    MenuNodeConfig* open() { return show(new MenuNodeConfig()); }
    static int focus(MenuNodeConfig* page) { return page->pageManager != nullptr ? page->pageManager->getFocus() : -99; }
};

TEST_F(MenuNodeConfigTest, ShouldersWrapThePagesBothWays) {
    MenuNodeConfig* page = open();
    ASSERT_EQ(page->pages.size(), 4u);
    EXPECT_EQ(page->currentPage, 0);
    tap(PadButton::kL);
    EXPECT_EQ(page->currentPage, 3);
    wait(1.0f);
    tap(PadButton::kR);
    EXPECT_EQ(page->currentPage, 0);
    wait(1.0f);
    // The sheet's own input manager is back on top after the lock.
    EXPECT_EQ(page->getManagerStack().top(), page->pageManager);
}

// A stepper's arrows flank its value button level with its middle, each
// turning about its own picture, and point away from it: the right one is
// the left one turned half round, neither mirrored.
TEST_F(MenuNodeConfigTest, StepperArrowsFlankTheirValueAndPointOutwards) {
    addFrame("menu/upArrow", 47, 23);
    addFrame("menu/upArrowPressed", 47, 23);
    MenuNodeConfig* page = open();
    const auto& speed = page->rowWidgets[1];
    ASSERT_NE(speed.values[0], nullptr);
    const cocos2d::Rect value = speed.values[0]->getBoundingBox();
    const float middle = value.getMidY();
    for (int a = 0; a < 2; ++a) {
        SCOPED_TRACE(a);
        nsMenu::CustomButton* arrow = speed.arrows[static_cast<size_t>(a)];
        ASSERT_NE(arrow, nullptr);
        auto* picture = dynamic_cast<cocos2d::Sprite*>(arrow->normalNode);
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->isFlippedX() || picture->isFlippedY());
        // The picture's middle is where the arrow stands.
        const cocos2d::Vec2 centre = arrow->getParent()->convertToNodeSpace(picture->convertToWorldSpace(
            cocos2d::Vec2(picture->getContentSize().width / 2, picture->getContentSize().height / 2)));
        EXPECT_NEAR(centre.x, arrow->getPositionX(), 0.5f);
        EXPECT_NEAR(centre.y, middle, 0.5f);
        if (a == 0) {
            EXPECT_LT(centre.x, value.getMinX());
        } else {
            EXPECT_GT(centre.x, value.getMaxX());
        }
    }
    EXPECT_FLOAT_EQ(speed.arrows[1]->getRotation() - speed.arrows[0]->getRotation(), 180.0f);
}

TEST_F(MenuNodeConfigTest, FocusSelectsTwoButtonValuesAndSteppersStopAtTheirEnds) {
    work->optionData.battleSpeed = 0;
    MenuNodeConfig* page = open();
    step();
    EXPECT_EQ(focus(page), 1);  // battle mode, value 0
    press(PadButton::kRight);
    EXPECT_EQ(focus(page), 2);
    EXPECT_EQ(work->optionData.battleMode, 1);
    press(PadButton::kDown);
    EXPECT_EQ(focus(page), 5);  // battle speed
    press(PadButton::kLeft);
    EXPECT_EQ(work->optionData.battleSpeed, 0);
    auto& speed = page->rowWidgets[1];
    EXPECT_FALSE(speed.arrows[0]->isVisible());
    EXPECT_TRUE(speed.arrows[1]->isVisible());
    press(PadButton::kRight);
    EXPECT_EQ(work->optionData.battleSpeed, 1);
    // Up to the two-button row lands on its current value's button.
    press(PadButton::kUp);
    EXPECT_EQ(focus(page), 2);
    // Down past the last row reaches the reset button; up comes back to
    // the first entry of the last row.
    for (int i = 0; i < 3; ++i) press(PadButton::kDown);
    EXPECT_EQ(focus(page), nsMenu::kConfigResetButtonId);
    press(PadButton::kRight);
    EXPECT_EQ(focus(page), nsMenu::kConfigQuitButtonId);
    press(PadButton::kUp);
    EXPECT_EQ(focus(page), 9);
}

TEST_F(MenuNodeConfigTest, ResetDialogAnswersNoByDefaultAndYesResetsEverything) {
    work->optionData.battleMode = 1;
    work->commonData.bgmVolume = 30;
    MenuNodeConfig* page = open();
    step();
    EXPECT_EQ(focus(page), 2);
    page->openResetDialog();
    ASSERT_NE(page->dialog, nullptr);
    step();
    step();
    tap(PadButton::kDecide);  // "no"
    wait(0.05f);
    EXPECT_EQ(page->dialog, nullptr);
    EXPECT_EQ(work->optionData.battleMode, 1);
    EXPECT_FALSE(existsInWritablePath(getCommonFileName()));

    page->openResetDialog();
    step();
    step();
    tap(PadButton::kCancel);  // cancel answers no
    wait(0.05f);
    EXPECT_EQ(page->dialog, nullptr);
    EXPECT_EQ(work->optionData.battleMode, 1);

    page->openResetDialog();
    step();
    step();
    press(PadButton::kUp);
    tap(PadButton::kDecide);  // "yes"
    wait(0.05f);
    EXPECT_EQ(page->dialog, nullptr);
    EXPECT_EQ(work->optionData.battleMode, 0);
    EXPECT_EQ(work->commonData.bgmVolume, 100);
    EXPECT_EQ(work->optionData.classicUi, 1);
    EXPECT_TRUE(existsInWritablePath(getCommonFileName()));
    // The focus followed the value back to the first button.
    EXPECT_EQ(focus(page), 1);
    wait(0.1f);
    EXPECT_EQ(page->getManagerStack().top(), page->pageManager);
    EXPECT_TRUE(results.empty());
}

TEST_F(MenuNodeConfigTest, TouchesFocusRowsStepArrowsAndOpenTheQuestionInPlace) {
    work->optionData.battleSpeed = 3;
    MenuNodeConfig* page = open();
    auto touch = [this](cocos2d::Node* widget) {
        const cocos2d::Size size = widget->getContentSize();
        const cocos2d::Vec2 at = widget->convertToWorldSpace(cocos2d::Vec2(size.width / 2, size.height / 2));
        tapAt(at.x, at.y);
        step();
    };
    auto& speed = page->rowWidgets[1];
    EXPECT_FALSE(speed.arrows[1]->isVisible());
    touch(speed.rowButton);
    EXPECT_EQ(focus(page), 5);
    ASSERT_TRUE(speed.arrows[1]->isVisible());
    touch(speed.arrows[1]);
    EXPECT_EQ(work->optionData.battleSpeed, 4);
    touch(speed.arrows[0]);
    touch(speed.arrows[0]);
    EXPECT_EQ(work->optionData.battleSpeed, 2);
    EXPECT_EQ(focus(page), 5);
    // A touched value button of a two-button row selects its value.
    touch(page->rowWidgets[0].values[1]);
    EXPECT_EQ(work->optionData.battleMode, 1);
    EXPECT_EQ(focus(page), 2);
    // The quit button opens its question without taking the focus.
    touch(page->quitButton);
    wait(0.05f);
    EXPECT_NE(page->dialog, nullptr);
    EXPECT_EQ(focus(page), 2);
}

TEST_F(MenuNodeConfigTest, CancelReturnsAndCloseClosesTheMenu) {
    MenuNodeConfig* page = open();
    step();
    ASSERT_NE(page->statusBar, nullptr);
    page->statusBar->onClose(nullptr);
    tap(PadButton::kCancel);
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
}

TEST_F(MenuNodeConfigTest, TheControlsRowOpensItsSubPageByValue) {
    MenuNodeConfig* page = open();
    std::vector<int> opened;
    page->openSubPage = [&opened](MenuNodeConfig*, int which) { opened.push_back(which); };
    tap(PadButton::kL);  // the interface sheet
    wait(1.0f);
    press(PadButton::kDown);
    press(PadButton::kDown);
    EXPECT_EQ(focus(page), 9);  // the controls row, pad page
    tap(PadButton::kDecide);
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_TRUE(page->pageManager->paused);
}

// The pad window from the controls row: the Cancel button released on the
// Decide row takes Decide (A takes Cancel), Cancel never leaves, OK writes
// "common.bin" with the new assignments and the old keys, mouse buttons
// back to their defaults; then the keyboard value opens the key window.
TEST_F(MenuNodeConfigTest, ThePadWindowSwapsOnReleaseAndOkWritesIt) {
    ConfigData& config = work->commonData.configData;
    const int defaults[4] = {0x80, 0x08, 0x01, 0x40};
    for (int i = 0; i < 4; ++i) config.padAssignments[i] = defaults[i];
    config.setKeyboardBindings(makeDefaultKeyBindings());
    config.setMouseBindings({2, 1});
    MenuNodeConfig* page = open();
    tap(PadButton::kL);  // the interface sheet
    wait(1.0f);
    press(PadButton::kDown);
    press(PadButton::kDown);
    ASSERT_EQ(focus(page), 9);  // the controls row, pad value
    tap(PadButton::kDecide);
    wait(0.1f);
    nsMenu::nsInput::Manager* window = page->getManagerStack().top();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, page->pageManager);
    EXPECT_TRUE(page->capture.padCaptureActive);
    EXPECT_EQ(config.keyBindings[0], -1);  // the face keys are off while a row waits
    EXPECT_EQ(config.mouseBindings[0], 0);

    tap(PadButton::kCancel);
    EXPECT_EQ(page->getManagerStack().top(), window);
    EXPECT_EQ(config.padAssignments[0], 0x08);
    EXPECT_EQ(config.padAssignments[1], 0x80);
    EXPECT_FALSE(existsInWritablePath(getCommonFileName()));

    for (int i = 0; i < 4; ++i) press(PadButton::kDown);
    EXPECT_EQ(window->getFocus(), nsMenu::kPadAssignmentOkFocus);
    EXPECT_EQ(config.keyBindings[0], 'X');  // keys back while OK has the focus
    tap(PadButton::kDecide);
    wait(0.1f);
    EXPECT_EQ(page->getManagerStack().top(), page->pageManager);
    EXPECT_FALSE(page->pageManager->paused);
    EXPECT_FALSE(page->capture.padCaptureActive);
    EXPECT_EQ(config.mouseBindings[0], 1);
    EXPECT_EQ(config.mouseBindings[1], 2);
    ConfigData onDisk;
    ASSERT_EQ(onDisk.load(), ConfigData::kLoaded);
    EXPECT_EQ(onDisk.padAssignments[1], 0x80);
    EXPECT_EQ(onDisk.keyBindings[0], 'X');

    // The keyboard value of the same row opens the key window; OK closes it.
    press(PadButton::kRight);
    ASSERT_EQ(focus(page), 10);
    tap(PadButton::kDecide);
    wait(0.1f);
    nsMenu::nsInput::Manager* keys = page->getManagerStack().top();
    ASSERT_NE(keys, page->pageManager);
    for (int i = 0; i < 12; ++i) press(PadButton::kDown);
    EXPECT_EQ(keys->getFocus(), nsMenu::kKeyBindingOkFocus);
    tap(PadButton::kDecide);
    wait(0.1f);
    EXPECT_EQ(page->getManagerStack().top(), page->pageManager);
    EXPECT_FALSE(page->pageManager->paused);
}

}  // namespace
