#include "ui/menu/MenuNodeBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "tests/ui/StatusBarFrames.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/StateMachine.h"
#include "ui/menu/StatusBar.h"

namespace {

using nsMenu::MenuNodeBase;
using nsMenu::nsInput::Manager;
namespace PB = PadButton;

class Page : public MenuNodeBase {
public:
    CREATE_FUNC(Page);
};

class MenuNodeBaseTest : public statusbartest::StatusBarTest {
protected:
    // A page on the scene whose own manager (one state) records its events
    // and sits at the bottom of the page's stack.
    Page* addPage() {
        Page* page = Page::create();
        EXPECT_NE(page, nullptr);
        auto states = std::make_unique<nsStateMachine::StateContainer>();
        states->emplace(0, std::make_unique<nsStateMachine::State>());
        pageManager = Manager::create();
        pageManager->setStates(std::move(states));
        pageManager->setFocus(0);
        pageManager->setCallback(recorder());
        page->addChild(pageManager);
        page->getManagerStack().push(pageManager);
        scene->addChild(page);
        return page;
    }
    void cancelKey() {
        press(PB::kCancel);
        release(PB::kCancel);
    }
    Manager* pageManager = nullptr;
};

TEST_F(MenuNodeBaseTest, DesignAreaIsFittedAndContentSitsAboveItsTop) {
    struct Case {
        float w, h;
        float x, scale;
    };
    const Case cases[] = {
        {480, 320, 0, 1},
        {568, 320, 44, 1},
        {640, 320, 80, 1},
        {568, 360, 14, 1.125f},
        {480, 400, 0, 1},  // taller window: the space is left above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        view->setFrameSize(c.w, c.h);
        view->setDesignResolutionSize(c.w, c.h, cocos2d::ResolutionPolicy::SHOW_ALL);
        Page* page = Page::create();
        ASSERT_NE(page, nullptr);
        cocos2d::Node* content = page->getContent();
        ASSERT_NE(content, nullptr);
        cocos2d::Node* area = content->getParent();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getParent(), page);
        EXPECT_FLOAT_EQ(area->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(area->getPositionY(), 0);
        EXPECT_FLOAT_EQ(area->getScale(), c.scale);
        EXPECT_FLOAT_EQ(content->getPositionY(), 346);
        EXPECT_FLOAT_EQ(content->getContentSize().width, 480);
        EXPECT_FLOAT_EQ(content->getContentSize().height, 320);
        // The design area's bottom edge is content y -346.
        const cocos2d::Vec2 bottom = content->convertToWorldSpace(cocos2d::Vec2(0, -346));
        EXPECT_NEAR(bottom.x, c.x, 1e-3);
        EXPECT_NEAR(bottom.y, 0, 1e-3);
        EXPECT_FALSE(page->resultCallback);
    }
}

TEST_F(MenuNodeBaseTest, LockBlocksTapsKeysAndStatusButtonsForItsTime) {
    int clicks = 0;
    nsMenu::CustomButton* button = addButton(100, 100);
    Page* page = addPage();
    button->addClickEventListener([&](cocos2d::Ref*) { ++clicks; });
    step();
    cancelKey();
    EXPECT_EQ(takeEvents(), "2:0;");

    std::string statusCalls;
    page->lockInput([&](bool on) { statusCalls += on ? "on;" : "off;"; }, 0.375f);
    EXPECT_EQ(statusCalls, "off;");
    EXPECT_EQ(page->getManagerStack().size(), 2u);
    EXPECT_EQ(page->getChildrenCount(), 3);
    tapAt(110, 110);
    EXPECT_EQ(clicks, 0);
    cancelKey();
    EXPECT_EQ(takeEvents(), "");

    // 0.375 s at 60 frames a second; two frames are already gone.
    frame(20);
    EXPECT_EQ(statusCalls, "off;");
    frame(3);
    EXPECT_EQ(statusCalls, "off;on;");
    EXPECT_EQ(page->getManagerStack().size(), 1u);
    EXPECT_EQ(page->getChildrenCount(), 2);
    tapAt(110, 110);
    EXPECT_EQ(clicks, 1);
    cancelKey();
    EXPECT_EQ(takeEvents(), "2:0;");
}

TEST_F(MenuNodeBaseTest, OverlappingLocksEachRemoveTheirOwnBackdrop) {
    Page* page = addPage();
    step();
    page->lockInput(nullptr, 0.375f);
    frame(12);  // 0.2 s later a second lock starts
    page->lockInput(nullptr, 0.375f);
    EXPECT_EQ(page->getManagerStack().size(), 3u);
    EXPECT_EQ(page->getChildrenCount(), 4);

    // The first lock's time is up while the second is on top: it waits, so
    // no backdrop loses its manager and the page still takes no keys.
    frame(12);
    EXPECT_EQ(page->getManagerStack().size(), 3u);
    EXPECT_EQ(page->getChildrenCount(), 4);
    cancelKey();
    EXPECT_EQ(takeEvents(), "");
    EXPECT_TRUE(pageManager->paused);

    // The second ends 0.375 s after it began (within a few frames of start
    // latency) and takes the first with it.
    int frames = 0;
    while (page->getManagerStack().size() > 1 && frames < 30) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(page->getManagerStack().size(), 1u);
    EXPECT_EQ(page->getChildrenCount(), 2);
    cancelKey();
    EXPECT_FALSE(pageManager->paused);
    EXPECT_EQ(takeEvents(), "2:0;");
}

// The lock's timer ends with the page: its end never runs on a freed page
// (the address sanitizer sees any use after it).
TEST_F(MenuNodeBaseTest, RemovingThePageDuringALockIsSafe) {
    const cocos2d::ActionManager* actions = director()->getActionManager();
    Page* page = addPage();
    const ssize_t before = actions->getNumberOfRunningActions();
    page->lockInput(nullptr, 0.375f);
    ASSERT_GT(actions->getNumberOfRunningActions(), before);  // the lock's timer among them
    page->removeFromParent();
    EXPECT_EQ(actions->getNumberOfRunningActions(), 0);
    frame(30);
    EXPECT_EQ(actions->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(MenuNodeBaseTest, OverlappingLocksKeepTheStatusBarOffUntilTheLastLeaves) {
    Page* page = addPage();
    int closes = 0;
    nsMenu::StatusBar* bar =
        nsMenu::StatusBar::create("Title", false, [](cocos2d::Node*) {}, [&](cocos2d::Node*) { ++closes; }, false);
    ASSERT_NE(bar, nullptr);
    page->getContent()->addChild(bar);
    step();
    auto yKey = [this] {
        press(PB::kY);
        release(PB::kY);
    };
    // The bar's Close button sits at (420, 17) on screen.
    tapAt(420, 17);
    EXPECT_EQ(closes, 1);

    page->lockInput(bar, 0.375f);
    EXPECT_FALSE(bar->buttonsEnabled);
    EXPECT_FALSE(bar->closeButton->isEnabled());
    EXPECT_FALSE(bar->returnButton->isEnabled());
    frame(12);
    page->lockInput(bar, 0.375f);
    EXPECT_EQ(page->getManagerStack().size(), 3u);

    // Past the first lock's time the second still holds everything off.
    frame(14);
    EXPECT_EQ(page->getManagerStack().size(), 3u);
    EXPECT_FALSE(bar->buttonsEnabled);
    yKey();
    tapAt(420, 17);
    cancelKey();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(takeEvents(), "");

    int frames = 0;
    while (page->getManagerStack().size() > 1 && frames < 30) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 11);
    EXPECT_EQ(page->getManagerStack().size(), 1u);
    EXPECT_TRUE(bar->buttonsEnabled);
    EXPECT_TRUE(bar->closeButton->isEnabled());
    EXPECT_TRUE(bar->returnButton->isEnabled());
    yKey();
    EXPECT_EQ(closes, 2);
    tapAt(420, 17);
    EXPECT_EQ(closes, 3);
    takeEvents();
    cancelKey();
    EXPECT_EQ(takeEvents(), "2:0;");
}

TEST_F(MenuNodeBaseTest, LockWithoutStatusBarLocksKeysAndTouchesOnly) {
    Page* page = addPage();
    step();
    page->lockInput(static_cast<nsMenu::StatusBar*>(nullptr), 0.375f);
    EXPECT_EQ(page->getManagerStack().size(), 2u);
    cancelKey();
    EXPECT_EQ(takeEvents(), "");
    frame(25);
    EXPECT_EQ(page->getManagerStack().size(), 1u);
    cancelKey();
    EXPECT_EQ(takeEvents(), "2:0;");
}

}  // namespace
