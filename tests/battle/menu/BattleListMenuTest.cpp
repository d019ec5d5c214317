// The battle list base: the focus graph, building and clamping the focus,
// the input-manager reactions, the cursor colours, the drag walk, pausing,
// and the interface frames.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

#include "battle/menu/BattleListMenuBase.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "sound/game/SoundPort.h"
#include "tests/support/GameWorkScope.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/UiFixtures.h"
#include "ui/menu/FocusableState.h"
#include "ui/widgets/BattleInterfaceFrames.h"
#include "ui/widgets/CustomButton.h"

namespace {

using nsBattleListMenu::BattleListMenuBase;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

class FakeList : public BattleListMenuBase {
public:
    static FakeList* create(int count) {
        auto* list = new (std::nothrow) FakeList();
        list->count = count;
        list->init();
        list->autorelease();
        return list;
    }
    int itemCount() const override { return count; }
    bool isSelectable(int index) const override { return refused.count(index) == 0; }
    void changePage(int keyEvent) override { pages.push_back(keyEvent); }

    int count = 0;
    std::set<int> refused;
    std::vector<int> pages;
};

class BattleListMenuTest : public menutest::MenuTest {
protected:
    testsupport::GameWorkScope gameWorkScope;  // the list sounds go to its sound port
    void TearDown() override {
        freeAllSoundFiles();  // the list sounds load effect files
        MenuTest::TearDown();
    }
    FakeList* make(int count, int cursor) {
        FakeList* list = FakeList::create(count);
        list->eventCallback = [this](nsBattleListMenu::EventType type, int value) {
            reports += std::to_string(static_cast<int>(type)) + ":" + std::to_string(value) + ";";
        };
        scene->addChild(list);
        list->buildList(cursor);
        list->moveCursor(cursor);
        return list;
    }
    std::string takeReports() {
        std::string out = reports;
        reports.clear();
        return out;
    }
    static cocos2d::Color3B rowColour(FakeList* list, int index) {
        auto* background = dynamic_cast<cocos2d::ui::Layout*>(
            list->rowButton(index)->normalNode->getChildByTag(BattleListMenuBase::kRowBackgroundTag));
        return background->getBackGroundColor();
    }

    std::string reports;
};

// The target of key from state k, or -1 when it has no transition.
int targetOf(const nsStateMachine::StateContainer& states, int k, KeyEvent key) {
    auto it = states.find(k);
    if (it == states.end()) return -1;
    nsStateMachine::TransBase* t = it->second->findTransition(nsMenu::nsInput::keyOf(key));
    return t == nullptr ? -1 : t->target();
}

TEST_F(BattleListMenuTest, FocusGraphForEveryLengthUpToSeven) {
    // For n entries, each entry's {up, down, left, right} target (-1 none).
    const struct {
        int n;
        int k;
        int up, down, left, right;
    } cases[] = {
        {1, 0, -1, -1, -1, -1},
        {2, 0, -1, 1, -1, 1}, {2, 1, 0, -1, 0, -1},
        {3, 0, -1, 2, -1, 1}, {3, 1, 0, 2, 0, -1}, {3, 2, 0, -1, -1, -1},
        {4, 2, 0, 3, -1, 3},  {4, 3, 1, -1, 2, -1},
        {5, 2, 0, 4, -1, 3},  {5, 3, 1, 4, 2, -1}, {5, 4, 2, -1, -1, -1},
        {6, 4, 2, 5, -1, 5},  {6, 1, 0, 3, 0, -1}, {6, 5, 3, -1, 4, -1},
        {7, 5, 3, 6, 4, -1},  {7, 6, 4, -1, -1, -1}, {7, 0, -1, 2, -1, 1},
    };
    for (int n = 0; n <= 7; ++n) {
        nsStateMachine::StateContainer states;
        std::vector<nsMenu::CustomButton*> buttons;
        for (int i = 0; i < n; ++i) buttons.push_back(addButton(0, 0));
        BattleListMenuBase::buildFocusGraph(states, buttons);
        EXPECT_EQ(static_cast<int>(states.size()), n);
        for (const auto& c : cases) {
            if (c.n != n) continue;
            EXPECT_EQ(targetOf(states, c.k, KeyEvent::Up), c.up) << n << " " << c.k;
            EXPECT_EQ(targetOf(states, c.k, KeyEvent::Down), c.down) << n << " " << c.k;
            EXPECT_EQ(targetOf(states, c.k, KeyEvent::Left), c.left) << n << " " << c.k;
            EXPECT_EQ(targetOf(states, c.k, KeyEvent::Right), c.right) << n << " " << c.k;
        }
    }
}

TEST_F(BattleListMenuTest, BuildMakesThreeRowsAtLeastAndClampsTheFocus) {
    const struct {
        int count;
        int cursor;
        int cells;
        int focus;
    } cases[] = {{0, 0, 6, 0}, {1, 3, 6, 0}, {5, 9, 6, 4}, {5, -2, 6, 0}, {9, 4, 10, 4}};
    for (const auto& c : cases) {
        FakeList* list = make(c.count, c.cursor);
        ASSERT_NE(list->scrollView, nullptr);
        EXPECT_EQ(static_cast<int>(list->scrollView->getChildrenCount()), c.cells) << c.count;
        EXPECT_EQ(list->inputManager->getFocus(), c.focus) << c.count << " " << c.cursor;
        for (int i = 0; i < c.cells; ++i) {
            EXPECT_EQ(list->rowButton(i)->isEnabled(), i < c.count) << c.count << " " << i;
        }
        list->close();
        EXPECT_EQ(list->inputManager, nullptr);
        EXPECT_EQ(list->listNode->getChildrenCount(), 0);
    }
    // An empty list holds one state without widget at id 0.
    FakeList* empty = make(0, 0);
    ASSERT_EQ(empty->inputManager->states->size(), 1u);
    EXPECT_EQ(empty->inputManager->getState(0)->getWidget(), nullptr);
}

TEST_F(BattleListMenuTest, ManagerReportsBecomeListReports) {
    FakeList* list = make(6, 0);
    list->refused.insert(3);
    int sounds = soundPort()->soundPortState.commandCount;
    auto lastSound = [] { return static_cast<int>(soundPort()->lastSoundPortCommand.p1); };
    // Decide on the focused, selectable entry.
    list->onInputEvent(EventType::Decide, 0);
    EXPECT_EQ(takeReports(), "0:0;");
    EXPECT_EQ(lastSound(), 0);
    // A tap on another row moves the cursor there.
    list->onInputEvent(EventType::Decide, 3);
    EXPECT_EQ(takeReports(), "2:3;");
    EXPECT_EQ(list->inputManager->getFocus(), 3);
    EXPECT_EQ(list->cursor, 3);
    EXPECT_EQ(rowColour(list, 3), cocos2d::Color3B(254, 255, 221));
    EXPECT_EQ(rowColour(list, 0), cocos2d::Color3B(123, 123, 123));
    // The second tap on a refused row: the refusal sound, no report.
    list->onInputEvent(EventType::Decide, 3);
    EXPECT_EQ(takeReports(), "");
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x18);
    EXPECT_EQ(lastSound(), 1);
    // The manager moved the focus itself.
    list->inputManager->setFocus(5);
    list->onInputEvent(EventType::FocusMoved, 5);
    EXPECT_EQ(takeReports(), "2:5;");
    EXPECT_EQ(list->cursor, 5);
    // Cancel reports a frame later; L reaches the page rule.
    list->onInputEvent(EventType::Cancel, 5);
    EXPECT_EQ(takeReports(), "");
    frame(3);
    EXPECT_EQ(takeReports(), "1:5;");
    list->onInputEvent(EventType::OtherKey, static_cast<int>(KeyEvent::L));
    EXPECT_EQ(list->pages, std::vector<int>{static_cast<int>(KeyEvent::L)});
    EXPECT_EQ(soundPort()->soundPortState.commandCount, sounds + 5);
    // The return button reports at once, without a sound.
    sounds = soundPort()->soundPortState.commandCount;
    list->reportReturn();
    EXPECT_EQ(takeReports(), "1:-1;");
    EXPECT_EQ(soundPort()->soundPortState.commandCount, sounds);
}

TEST_F(BattleListMenuTest, PadKeysWalkTheGraphAndPauseStopsThem) {
    FakeList* list = make(5, 2);
    frame(2);  // the manager starts a frame after it is made
    press(PadButton::kDown);
    EXPECT_EQ(list->inputManager->getFocus(), 4);
    EXPECT_EQ(takeReports(), "2:4;");
    list->setButtonsEnabled(false);
    EXPECT_TRUE(list->inputManager->paused);
    EXPECT_FALSE(list->rowButton(0)->isEnabled());
    press(PadButton::kUp);
    EXPECT_EQ(list->inputManager->getFocus(), 4);
    list->setButtonsEnabled(true);
    EXPECT_TRUE(list->rowButton(4)->isEnabled());
    EXPECT_FALSE(list->rowButton(5)->isEnabled());  // the blank cell stays off
}

TEST_F(BattleListMenuTest, DraggingMovesTheCursorIntoViewTwoEntriesAtATime) {
    FakeList* list = make(12, 1);  // six rows, three shown
    frame(2);
    padNavigationActive = 0;
    // Scroll down by three rows: rows 3-5 are shown, the cursor row 0 is above.
    list->scrollView->setInnerContainerPosition(cocos2d::Vec2(0, 0));
    EXPECT_EQ(list->inputManager->getFocus(), 7);
    EXPECT_EQ(takeReports(), "2:7;");
    // Pad navigation never drags the cursor.
    padNavigationActive = 1;
    list->scrollView->setInnerContainerPosition(cocos2d::Vec2(0, -3 * BattleListMenuBase::kRowHeight));
    EXPECT_EQ(list->inputManager->getFocus(), 7);
    EXPECT_EQ(takeReports(), "");
}

class BattleInterfaceFramesTest : public uitest::MenuToolkitTest {};

TEST_F(BattleInterfaceFramesTest, RegisteringTwiceKeepsTheFirstFrames) {
    lendUiTexture("waza", uitest::makeTexture(272, 324));
    lendUiTexture("return", uitest::makeTexture(444, 292));
    registerBattleInterfaceFrames();
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::SpriteFrame* tab = cache->getSpriteFrameByName("battle/Ninzuu2On");
    ASSERT_NE(tab, nullptr);
    uitest::expectRect(tab->getRect(), cocos2d::Rect(68, 27, 68, 27), "Ninzuu2On");
    ASSERT_NE(cache->getSpriteFrameByName("battle/ReturnOn"), nullptr);
    // No interface picture in the language folder: its frames are missing.
    EXPECT_EQ(cache->getSpriteFrameByName("battle/FrameWide"), nullptr);
    registerBattleInterfaceFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("battle/Ninzuu2On"), tab);
}

}  // namespace
