/*
 * Checks the modal dialog built on a full-window backdrop button: it must keep touches from what
 * lies beneath, pass keys and taps to one handler, and hand its opener an input manager and a
 * close function. The tests put the returned backdrop on the scene and then act on it with taps,
 * pad keys or the close function. Callbacks write to locals captured by reference, so they are
 * valid only while the test body runs.
 */
#include "ui/menu/ModalDialog.h"

#include <gtest/gtest.h>

#include "tests/ui/MenuFixture.h"

namespace {

using nsMenu::nsInput::EventType;
namespace PB = PadButton;

class ModalDialogTest : public menutest::MenuTest {};

TEST_F(ModalDialogTest, EmptyHandlerStillBlocksTouchesAndSwallowsKeys) {
    nsMenu::CustomButton* below = addButton(100, 100);
    int clicks = 0;
    below->addClickEventListener([&](cocos2d::Ref*) { ++clicks; });
    // The button must prove reachable first; otherwise the unchanged count after the second tap
    // would say nothing about the backdrop.
    tapAt(110, 110);
    EXPECT_EQ(clicks, 1);

    nsMenu::CustomButton* backdrop = nsMenu::createModalDialog(nullptr, nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getContentSize().width, 480.0f);
    EXPECT_EQ(backdrop->getContentSize().height, 320.0f);
    scene->addChild(backdrop, 9999);
    step();
    step();
    tapAt(110, 110);
    EXPECT_EQ(clicks, 1);
    press(PB::kDecide);
    release(PB::kDecide);
    release(PB::kCancel);
    press(PB::kDown);
    // Button and backdrop both remain: without a handler, neither Decide nor Cancel closes the
    // dialog.
    EXPECT_EQ(scene->getChildrenCount(), 2);
}

TEST_F(ModalDialogTest, HandlerReceivesKeysAndTapsWithTheBackdrop) {
    std::vector<std::string> got;
    nsMenu::CustomButton* backdrop = nsMenu::createModalDialog(
        nullptr, [&](nsMenu::CustomButton* sender, EventType type, int value) {
            got.push_back((sender != nullptr ? "b" : "-") + std::to_string(static_cast<int>(type)) + ":" +
                          std::to_string(value));
            EXPECT_EQ(sender->getParent(), scene);
        });
    scene->addChild(backdrop, 9999);
    step();
    step();
    press(PB::kDecide);
    release(PB::kDecide);
    release(PB::kCancel);
    press(PB::kDown);
    tapAt(300, 300);
    // Decide reports on press and Cancel on release, so releasing Decide adds no entry. Down
    // arrives as kind 3 with key value 2, and the tap gives the same "b0:0" as Decide.
    const std::vector<std::string> want = {"b0:0", "b2:0", "b3:2", "b0:0"};
    EXPECT_EQ(got, want);
}

TEST_F(ModalDialogTest, OpenerGetsTheManagerAndAClose) {
    nsMenu::nsInput::Manager* opened = nullptr;
    std::function<void()> close;
    int calls = 0;
    nsMenu::CustomButton* backdrop =
        nsMenu::createModalDialog([&](nsMenu::nsInput::Manager* manager, std::function<void()> closeFunction) {
            ++calls;
            opened = manager;
            close = closeFunction;
        }, nullptr);
    // The opener has already run once inside createModalDialog, before the backdrop joins a scene.
    EXPECT_EQ(calls, 1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getParent(), backdrop);
    EXPECT_EQ(opened->focus, 0);
    scene->addChild(backdrop, 9999);
    close();
    EXPECT_EQ(scene->getChildrenCount(), 0);
    // The backdrop is gone; closing again does nothing.
    step();
    close();
}

TEST_F(ModalDialogTest, BackdropClickFunctionAndCoverage) {
    int clicks = 0;
    nsMenu::CustomButton* backdrop = nsMenu::createModalBackdrop([&](cocos2d::Ref*) { ++clicks; });
    EXPECT_FALSE(backdrop->isPropagateTouchEvents());
    EXPECT_EQ(backdrop->getAnchorPoint().x, 0.0f);
    scene->addChild(backdrop);
    tapAt(5, 5);
    tapAt(475, 315);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
