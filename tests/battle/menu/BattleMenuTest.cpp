// The battle menu object: the look the options choose, escape and fast mode,
// the combination test, the command-window mode, the unit targets and their
// cursor walk, pause, and the rule that main-thread work waits for the logic
// to park.
#include <gtest/gtest.h>

#include <memory>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleMenuInput.h"
#include "battle/menu/BattleTechMenu.h"
#include "battle/menu/ClassicBattleMenu.h"
#include "core/state/OptionData.h"
#include "engine/label/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "shell/DesignResolution.h"
#include "sound/game/SoundPort.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/PngBuilder.h"
#include "tests/ui/MenuFixture.h"

namespace {

// Drives a BattleMenu from both sides: tests write the battle work record and the pad as the logic
// would and look at the menu, or work its nodes and callbacks and read the record and the input
// word back. The make helper builds a menu through createBattleMenu, connects the input word and
// runs init, with or without nodes in the test scene. Toggles, windows and targets catch up with
// the record in update, so a test calls it between changing a value and looking at them.
class BattleMenuTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Both values are globals that outlive a test, and the target test switches them to wide
        // screen. They are saved here and put back in TearDown.
        savedWide = isWideScreen;
        savedOffset = contentOffsetX;
        isWideScreen = 0;
        contentOffsetX = 0.0f;
    }
    void TearDown() override {
        // The menu is released before the base fixture is torn down, because its nodes hang in
        // that fixture's scene.
        menu.reset();
        freeAllSoundFiles();  // the cursor sound loads an effect file
        isWideScreen = savedWide;
        contentOffsetX = savedOffset;
        MenuTest::TearDown();
    }
    // A reference into the live battle data, not a copy, so a value written here is what the menu
    // reads at its next call.
    BattleWorkRecord& work() { return t.work->battleData.work; }
    // A menu of the look; with nodes on a layer of the running scene when
    // withNodes is set.
    BattleMenu& make(int classicUi, bool withNodes) {
        OptionData options;
        options.classicUi = classicUi;
        // The assignment destroys the menu of the previous call, so a reference returned earlier
        // must not be used after the next make.
        menu = createBattleMenu(options);
        menu->inputWord = &input;
        cocos2d::Layer* layer = nullptr;
        if (withNodes) {
            layer = cocos2d::Layer::create();
            scene->addChild(layer);
        }
        menu->init(nullptr, layer);
        return *menu;
    }

    // Members are destroyed in reverse order. The menu is declared last because it keeps a pointer
    // to input, which therefore has to outlive it.
    battletest::BattleTestWork t;
    BattleMenuInput input;
    std::unique_ptr<BattleMenu> menu;
    uint8_t savedWide = 0;
    float savedOffset = 0.0f;
};

TEST_F(BattleMenuTest, FactoryTakesTheClassicLookForAnyNonZeroSetting) {
    const struct {
        int classicUi;
        bool classic;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    // The setting is tested against zero, not against 1, so 2 and -1 count as classic too. Only
    // the standard look offers the speed toggle.
    for (const auto& c : cases) {
        BattleMenu& m = make(c.classicUi, false);
        EXPECT_EQ(dynamic_cast<ClassicBattleMenu*>(&m) != nullptr, c.classic) << c.classicUi;
        EXPECT_EQ(m.hasSpeedToggle(), !c.classic) << c.classicUi;
    }
}

TEST_F(BattleMenuTest, EscapeFollowsTheShouldersInBothLooks) {
    const struct {
        uint32_t held;
        uint32_t released;
        bool before;
        // The rows follow one order of tests: exactly L and R held sets the request; failing that,
        // a released L or R clears it; anything else leaves it alone. The last row has both
        // conditions at once and ends set, which fixes that order.
        bool after;
    } cases[] = {
        {PadButton::kL | PadButton::kR, 0, false, true},
        {PadButton::kL | PadButton::kR | PadButton::kDecide, 0, false, false},  // another button held too
        {PadButton::kL | PadButton::kR | PadButton::kDecide, 0, true, true},    // nothing released: kept
        {PadButton::kR, PadButton::kL, true, false},
        {0, PadButton::kR, true, false},
        {0, PadButton::kDecide, true, true},
        {PadButton::kL, 0, false, false},
        {PadButton::kL | PadButton::kR, PadButton::kL, false, true},  // held exactly wins
    };
    for (int classicUi : {0, 1}) {
        for (const auto& c : cases) {
            BattleMenu& m = make(classicUi, false);
            // The earlier request is made through the same poll, so the row under test starts from
            // a state that the menu itself can reach.
            if (c.before) {
                pad.held = PadButton::kL | PadButton::kR;
                pad.released = 0;
                m.pollEscapeInput();
            }
            pad.held = c.held;
            pad.released = c.released;
            m.pollEscapeInput();
            EXPECT_EQ(m.isEscapeRequested(), c.after) << classicUi << " " << c.held << " " << c.released;
            m.clearEscapeRequest();
            EXPECT_FALSE(m.isEscapeRequested());
        }
    }
}

TEST_F(BattleMenuTest, ReleasingAShoulderClearsAnEscapeTappedOnTheToggle) {
    BattleMenu& m = make(0, true);
    ASSERT_NE(m.escapeToggle, nullptr);
    // Activating the toggle stands for a tap and sets the same request that the shoulders set, so
    // a shoulder's release can clear it.
    m.escapeToggle->activate();
    EXPECT_TRUE(m.isEscapeRequested());
    pad.held = 0;
    pad.released = PadButton::kR;
    m.pollEscapeInput();
    EXPECT_FALSE(m.isEscapeRequested());
    // The poll changes just the request; the toggle's picture is brought back in line by update.
    m.update(nullptr, 256.0f);
    EXPECT_EQ(m.escapeToggle->getSelectedIndex(), 0u);  // the toggle shows the request
}

TEST_F(BattleMenuTest, CombinationTestDecisionTable) {
    // The switch and the tech counts are checked before the hold, so the first two rows fail
    // although nobody holds the combination. With three members able, even a hold by the member
    // itself does not refuse it. Otherwise another holder blocks it, unless the 0x80 bit in its
    // ready slot marks it as not ready.
    const struct {
        int32_t comboSwitch, doubles, triples, hold, able, holder, holderReady;
        bool expected;
    } cases[] = {
        {0, 1, 1, 0, 3, 0, 0, false},     // switch off
        {1, 0, 0, 0, 3, 0, 0, false},     // no double or triple techs
        {1, 1, 0, 0, 2, 2, 0, true},      // nobody holds the combination
        {1, 0, 1, 1, 3, 1, 0, true},      // everyone able
        {1, 1, 0, 1, 2, 1, 0, false},     // held by this member
        {1, 1, 0, 1, 2, 2, 0x80, true},   // the holder is not ready
        {1, 1, 0, 1, 2, 2, 2, false},     // the holder is ready
    };
    for (const auto& c : cases) {
        BattleWorkRecord& w = work();
        w.comboSwitch = c.comboSwitch;
        w.doubleTechCount[1] = c.doubles;
        w.tripleTechCount[1] = c.triples;
        w.comboHold = c.hold;
        w.ableCount = c.able;
        w.comboHoldMember = c.holder;
        // Slot 2 belongs to the holder in the rows where the holder decides the result, those with
        // holder 2 and hold set.
        w.readySlots[2] = c.holderReady;
        EXPECT_EQ(comboTechTest(w, 1), c.expected) << c.comboSwitch << c.doubles << c.hold << c.able << c.holder;
    }
    // Party positions run from 0 to 2, so position 3 is refused whatever the record holds.
    EXPECT_FALSE(comboTechTest(work(), 3));
}

TEST_F(BattleMenuTest, CursorWalkSkipsLockedCandidatesAndStartsInsideTheList) {
    BattleMenu& m = make(0, false);
    // Entries with the 0x80 bit set cannot be selected: 0x83 is unit 3 locked, and plain 0x80
    // fills the unused places.
    const int32_t candidates[11] = {5, 0x83, 7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    for (int k = 0; k < 11; ++k) work().targetCandidates[k] = candidates[k];
    const struct {
        int32_t cursor;
        int unit;
        bool moved;
        int32_t after;
    } cases[] = {
        {0, 7, true, 2},    // over the locked 0x83
        {2, 7, false, 2},   // already there
        {2, 5, true, 0},    // wraps from 10 to 0
        {13, 7, false, 2},  // a cursor the logic left at 13 is read as 2
        {11, 7, true, 2},   // 11 is 0
    };
    // The return value tells whether the cursor reached the unit by moving, not whether the unit
    // is under it. From 13 the cursor is first brought into the list as 13 - 11 = 2, where unit 7
    // already stands, so the result is false although the stored value changes.
    for (const auto& c : cases) {
        work().targetCursor = c.cursor;
        EXPECT_EQ(m.stepTargetCursor(c.unit), c.moved) << c.cursor << " " << c.unit;
        EXPECT_EQ(work().targetCursor, c.after) << c.cursor << " " << c.unit;
    }
    // Nothing selectable: the walk ends where it started.
    for (int32_t& k : work().targetCandidates) k = 0x80;
    // The walk has to stop after one full round; with no selectable entry it would otherwise never
    // end.
    work().targetCursor = 4;
    EXPECT_FALSE(m.stepTargetCursor(7));
    EXPECT_EQ(work().targetCursor, 4);
}

TEST_F(BattleMenuTest, FastModeCarriesThroughTheBattleData) {
    t.work->battleData.fastMode = 1;
    BattleMenu& m = make(0, true);
    EXPECT_EQ(m.speedIndex(), 1);
    EXPECT_EQ(m.speedToggle->getSelectedIndex(), 1u);
    // The byte in the battle data carries the choice to the next battle, while the menu's own
    // index falls back to 0 at once. The toggle still shows the old choice until update runs.
    m.onBattleEnd();  // logic thread: only records
    EXPECT_EQ(m.battleOver, 1);
    EXPECT_EQ(t.work->battleData.fastMode, 1);
    EXPECT_EQ(m.speedIndex(), 0);
    m.update(nullptr, 256.0f);
    EXPECT_EQ(m.speedToggle->getSelectedIndex(), 0u);
    // The next battle starts fast again; switched off, the byte follows.
    BattleMenu& next = make(0, false);
    // This menu takes its speed from the byte that the previous one left behind. Clearing the
    // selection before the end of battle makes onBattleEnd write 0 there.
    EXPECT_EQ(next.speedIndex(), 1);
    next.speedSelected = 0;
    next.onBattleEnd();
    EXPECT_EQ(t.work->battleData.fastMode, 0);
    // The classic look keeps the byte as it is.
    t.work->battleData.fastMode = 1;
    // The cast is to a reference, so a menu of the wrong look throws and fails the test instead of
    // giving a null pointer.
    auto& classic = dynamic_cast<ClassicBattleMenu&>(make(1, false));
    EXPECT_EQ(classic.fastMode, 1);
    // The classic look clears its own copy only, so the shared byte still reads 1 afterwards.
    classic.onBattleEnd();
    EXPECT_EQ(classic.fastMode, 0);
    EXPECT_EQ(t.work->battleData.fastMode, 1);
}

TEST_F(BattleMenuTest, InitKeepsNoListOpenFromBeforeInBothLooks) {
    for (const int classicUi : {0, 1}) {
        for (const bool withNodes : {false, true}) {
            OptionData options;
            options.classicUi = classicUi;
            menu = createBattleMenu(options);
            menu->inputWord = &input;
            // The flags are raised before init, so a pass proves that init itself lowers them,
            // also when there is no layer to build nodes on.
            menu->keepTechList = 1;
            menu->keepItemList = 1;
            cocos2d::Layer* layer = nullptr;
            if (withNodes) {
                layer = cocos2d::Layer::create();
                scene->addChild(layer);
            }
            menu->init(nullptr, layer);
            EXPECT_EQ(menu->keepTechList, 0) << classicUi << " " << withNodes;
            EXPECT_EQ(menu->keepItemList, 0) << classicUi << " " << withNodes;
        }
    }
    // Initialised again, the standard menu lets go of a list kept open.
    BattleMenu& m = make(0, true);
    m.keepTechList = 1;
    m.keepItemList = 1;
    // The second init gets no layer, although the first one has already built the nodes and lists.
    m.init(nullptr, nullptr);
    EXPECT_EQ(m.keepTechList, 0);
    EXPECT_EQ(m.keepItemList, 0);
}

TEST_F(BattleMenuTest, WindowModeFollowsOnlyTheThreeModes) {
    BattleMenu& m = make(0, true);
    // Shown by hand first, so that the check at the end sees the menu hide it; the steps finish in
    // mode 0.
    m.returnButton->setVisible(true);
    const struct {
        int32_t mode;
        int32_t windowMode;
        // Modes 7 and -1 keep the window of the step before them, so each stands behind a valid
        // mode whose result it must leave unchanged. Exactly one window is open after every step.
        uint8_t open[3];
    } steps[] = {
        {1, 1, {0, 1, 0}}, {7, 1, {0, 1, 0}}, {2, 2, {0, 0, 1}}, {-1, 2, {0, 0, 1}}, {0, 0, {1, 0, 0}},
    };
    for (const auto& s : steps) {
        work().commandWindowMode = s.mode;
        m.update(nullptr, 256.0f);
        EXPECT_EQ(m.windowMode, s.windowMode) << s.mode;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.windowOpen[i], s.open[i]) << s.mode << " " << i;
    }
    EXPECT_FALSE(m.returnButton->isVisible());
}

TEST_F(BattleMenuTest, TargetsStandOnTheirUnitsOnlyWhileTargeting) {
    BattleMenu& m = make(0, true);
    work().targetSelecting = 1;
    work().unitPresent[4] = 1;
    work().unitPresent[5] = 1;  // present but no candidate
    work().targetCandidates[0] = 4;
    for (int k = 1; k < 11; ++k) work().targetCandidates[k] = 0x80;
    m.unitPositions[4] = cocos2d::Vec2(100, 80);
    const cocos2d::Vec2 scroll(10, -20);
    m.update(&scroll, 256.0f);
    ASSERT_TRUE(m.unitTargets[4]->isVisible());
    // The unit's position and the scroll are added before scaling: (100 + 10 + 64) * 1.875 + 44 =
    // 370.25. The height is flipped, because the unit's y counts down from the top: (-20 + 256 -
    // 80) * 1.6666666 gives about 260.
    EXPECT_FLOAT_EQ(m.unitTargets[4]->getPositionX(), (100 + 10 + 64) * 1.875f + 44);
    EXPECT_NEAR(m.unitTargets[4]->getPositionY(), (-20 + 256 - 80) * 1.6666666f, 1e-3);
    EXPECT_FALSE(m.unitTargets[5]->isVisible());
    isWideScreen = 1;
    contentOffsetX = 150.0f;
    m.update(&scroll, 256.0f);
    // Wide screen uses a larger margin and shifts by twice the content offset beyond 115: 282 *
    // 1.875 + 70 = 598.75.
    EXPECT_FLOAT_EQ(m.unitTargets[4]->getPositionX(), (100 + 10 + 172) * 1.875f + 2 * (150 - 115));
    work().targetSelecting = 0;
    m.update(&scroll, 256.0f);
    for (cocos2d::MenuItemSprite* target : m.unitTargets) EXPECT_FALSE(target->isVisible());
}

TEST_F(BattleMenuTest, ATouchedTargetWalksTheCursorThereAndATouchUnderTheCursorDecides) {
    BattleMenu& m = make(0, true);
    int decides = 0;
    m.decideCallback = [&decides] { ++decides; };
    work().targetSelecting = 1;
    const int32_t candidates[11] = {5, 0x83, 7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    for (int k = 0; k < 11; ++k) work().targetCandidates[k] = candidates[k];
    // Unit 3 is present but locked as 0x83, so the walk to unit 7 has to pass over it.
    for (int u : {3, 5, 7}) work().unitPresent[u] = 1;
    work().targetCursor = 0;
    m.update(nullptr, 256.0f);
    const int soundsBefore = soundPort()->soundPortState.commandCount;
    // Only the item's pressed state changes here; the cursor moves when update finds the item
    // pressed.
    m.unitTargets[7]->selected();  // pressed
    m.update(nullptr, 256.0f);
    EXPECT_EQ(work().targetCursor, 2);
    EXPECT_EQ(m.targetTouchLatch, 1);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x19);
    m.update(nullptr, 256.0f);  // already there: no second sound
    EXPECT_EQ(soundPort()->soundPortState.commandCount, soundsBefore + 1);
    m.unitTargets[7]->unselected();
    // The latch is still 1 from the press that moved the cursor, so this activation does not
    // decide. Without it, one touch would both choose a unit and confirm it.
    m.unitTargets[7]->activate();  // the release that ends the moving touch
    EXPECT_EQ(decides, 0);
    // The latch falls only in an update that finds the item no longer pressed, so this call has to
    // come before the next tap.
    m.update(nullptr, 256.0f);
    EXPECT_EQ(m.targetTouchLatch, 0);
    m.unitTargets[7]->activate();  // a tap on the unit under the cursor
    EXPECT_EQ(decides, 1);
}

TEST_F(BattleMenuTest, PauseDisablesTheButtonsAndShowsTheOverlay) {
    BattleMenu& m = make(0, true);
    m.setPaused(true);
    EXPECT_TRUE(m.isPaused());
    EXPECT_TRUE(m.pauseOverlay->isVisible());
    EXPECT_FALSE(m.buttonMenu->isEnabled());
    m.setPaused(false);
    EXPECT_FALSE(m.pauseOverlay->isVisible());
    EXPECT_TRUE(m.buttonMenu->isEnabled());
}

TEST_F(BattleMenuTest, MainThreadWorkWaitsWhileTheLogicRuns) {
    BattleMenu& m = make(0, true);
    bool parked = false;
    // The query is captured by reference, so changing parked below is enough to let the menu work.
    m.parkedQuery = [&parked] { return parked; };
    work().commandWindowMode = 1;
    work().targetSelecting = 1;  // the tech list is not kept open while a target is chosen
    m.keepTechList = 1;
    // The message is asked for while the logic runs and must survive until the redraw after
    // parking, since it is not asked for again.
    m.showMessage(6, 0);
    m.update(nullptr, 256.0f);
    m.redraw(true);
    m.setPaused(true);
    // Every request made so far has left the nodes and the list flag untouched; the window mode
    // still has its starting value.
    EXPECT_EQ(m.windowMode, BattleMenu::kNoMode);
    EXPECT_EQ(m.keepTechList, 1);
    EXPECT_FALSE(m.pauseOverlay->isVisible());
    EXPECT_FALSE(m.messageLabel->isVisible());
    parked = true;
    m.update(nullptr, 256.0f);
    m.redraw(true);
    EXPECT_EQ(m.windowMode, 1);
    EXPECT_EQ(m.keepTechList, 0);
    EXPECT_TRUE(m.messageLabel->isVisible());
}

TEST_F(BattleMenuTest, ListEventsReachTheLogicAsPadBitsAndRows) {
    BattleMenu& m = make(0, true);
    ASSERT_NE(m.techListMenu, nullptr);
    ASSERT_NE(m.itemListMenu, nullptr);
    work().actingMember = 0x101;  // the low byte is the position
    // A list index splits into a row start and a column, two entries to a row: 5 becomes top row 4
    // and cursor 1. It is stored under position 1, the low byte of 0x101.
    m.techListMenu->eventCallback(nsBattleListMenu::EventType::cursorMoved, 5);
    EXPECT_EQ(work().techTopRow[1], 4);
    EXPECT_EQ(work().techCursor[1], 1);
    m.itemListMenu->eventCallback(nsBattleListMenu::EventType::cursorMoved, 2);
    EXPECT_EQ(work().itemTopRow, 2);
    EXPECT_EQ(work().itemCursor, 0);
    m.itemListMenu->eventCallback(nsBattleListMenu::EventType::decide, 2);
    m.techListMenu->eventCallback(nsBattleListMenu::EventType::cancel, -1);
    // Both lists add their bit to one word, so a decide and a cancel sent before the logic looks
    // arrive together. The exchange takes them and leaves the word at 0.
    EXPECT_EQ(input.word.exchange(0), PadButton::kDecide | PadButton::kCancel);
}

TEST_F(BattleMenuTest, InitKeepsTheLanguageFoldersInterfacePicture) {
    director()->setContentScaleFactor(2.0f);
    // Registering keeps frames that already exist, so frames left in the cache would hide the
    // picture written here.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    const int w = 136;
    const int h = 322;
    t.write("Localize/en/png/battle_interface.png",
            battletest::Bytes{testsupport::makeRgbaPng(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0x80))});
    BattleMenu& m = make(0, true);
    ASSERT_NE(m.interfaceTexture, nullptr);
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("battle/FrameWide");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), m.interfaceTexture);
    EXPECT_EQ(frame->getRect().origin.y, 78.0f);  // texel row 156 at two texels a point
    // Emptied again, so that a later test does not find frames that belong to this test's picture.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

}  // namespace
