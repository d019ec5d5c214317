// The time gauges, the ready queue, the command window's state machine, the
// tech and item lists and the markers, driven by scripted pad bytes through
// whole input ticks.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/menu/BattleTechListPage.h"
#include "core/MsgData.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "tests/battle/CommandInputFixture.h"

namespace {

namespace bi = battleimage;
using battletest::CommandInputFixture;

constexpr uint8_t kDecide = bi::kButtonDecide;
constexpr uint8_t kCancel = bi::kButtonCancel;
constexpr uint8_t kR = bi::kButtonR;
constexpr uint8_t kUp = bi::kDirectionUp;
constexpr uint8_t kDown = bi::kDirectionDown;
constexpr uint8_t kLeft = bi::kDirectionLeft;
constexpr uint8_t kRight = bi::kDirectionRight;
constexpr int kMainTarget = 23;
constexpr int kActingMarker = 29;

class BattleCommandInputTest : public ::testing::Test, protected CommandInputFixture {};

TEST_F(BattleCommandInputTest, GaugeBlocksFromCounterAndMaximum) {
    struct Case {
        int counter, max, blocks, remainder;
    };
    const Case cases[] = {
        {0, 100, 4, 0},    // run down: full
        {100, 100, 0, 0},  // at the maximum: empty
        {150, 100, 0, 0},  // above the maximum: still empty
        {50, 100, 2, 0},
        {10, 100, 3, 5},   // 25 of 256 eighths: 3 steps gone
        {7, 0, 0, 0},      // no maximum: empty, not a division by zero
    };
    for (const Case& c : cases) {
        work().gaugeCounter[1] = c.counter;
        work().gaugeMax[1] = c.max;
        bframe::updateAtbGauges(*h.battle);
        EXPECT_EQ(work().gaugeEighths[1], c.blocks) << c.counter << "/" << c.max;
        EXPECT_EQ(work().gaugeRemainder[1], c.remainder) << c.counter << "/" << c.max;
    }
}

TEST_F(BattleCommandInputTest, AdmittedMemberBecomesActingAndAttackConfirmsOntoTheOrder) {
    wait(1);
    wait(2);
    work().techCursorMemory[1] = 3;
    tick();
    EXPECT_EQ(work().readySlots[1], 1);
    EXPECT_EQ(work().waitingMembers[0], 2) << "one member a tick";
    EXPECT_EQ(work().ableCount, 1);
    EXPECT_EQ(work().actingMember, 1);
    EXPECT_EQ(work().techCursor[1], 3) << "the list position comes back from its memory";
    tick();
    EXPECT_EQ(work().ableCount, 2);
    EXPECT_EQ(work().actingMember, 1) << "the first admitted keeps the window";
    EXPECT_TRUE(markerShown(kActingMarker));

    tick(kDecide);  // Attack
    EXPECT_EQ(work().targetSelecting, 1);
    EXPECT_EQ(work().selectedTargets[0], 3);
    EXPECT_TRUE(markerShown(kMainTarget));
    EXPECT_FALSE(markerShown(kActingMarker));
    tick(0, kRight);
    EXPECT_EQ(work().selectedTargets[0], 4);
    // Marker 23 stands on the unit's point, 16 to the left, past the origin.
    EXPECT_EQ(h.menu->effectSprites[kMainTarget].x, 20 + 16 * 4 + 64 - 16);
    EXPECT_EQ(h.menu->effectSprites[kMainTarget].y, 100);
    tick(kDecide);
    const int32_t* record = work().memberCommands[1];
    EXPECT_EQ(record[0], 0x40) << "bit 7 gives way to the confirmed bit";
    EXPECT_EQ(record[1], 0x80);
    EXPECT_EQ(record[3], 4);
    EXPECT_EQ(record[5], 0xFF);
    EXPECT_EQ(work().commandOrder[0], 1);
    EXPECT_EQ(work().commandOrderCount, 1);
    EXPECT_EQ(work().readySlots[1], 0xFF);
    EXPECT_EQ(work().actingMember, 2) << "the next ready member takes the window";
    EXPECT_EQ(h.image().read8(bi::kButtons), 0u);
}

TEST_F(BattleCommandInputTest, CommandCursorWrapsAndMemberSwitchFollowsTheCursorOption) {
    wait(0);
    tick();
    tick(0, kUp);
    EXPECT_EQ(work().commandCursor[0], 2) << "Up on Attack goes to Item";
    tick(0, kDown);
    EXPECT_EQ(work().commandCursor[0], 0) << "Down on Item goes to Attack";
    // A single ready member: Left plays nothing, Right plays once, and
    // neither changes anything, not even the cursor moved without a confirm
    // (with the member's own remembered cursor kept, it would go back).
    h.game().optionData.cursorMemoryBit0 = 0;
    work().savedCommandCursor[0] = 0;
    tick(0, kDown);
    const int before = cursorSounds();
    tick(0, kLeft);
    EXPECT_EQ(cursorSounds(), before);
    EXPECT_EQ(work().commandCursor[0], 1) << "Left";
    tick(kR);
    EXPECT_EQ(cursorSounds(), before + 1);
    EXPECT_EQ(work().commandCursor[0], 1) << "R";
    tick(0, kLeft);
    tick(0, kRight);
    EXPECT_EQ(work().commandCursor[0], 1) << "Right";
    EXPECT_EQ(work().actingMember, 0);

    struct Case {
        int option, wantActing, wantNew;
    };
    for (const Case c : {Case{0, 0, 2}, Case{1, 1, 1}}) {
        CommandInputFixture f;
        f.h.game().optionData.cursorMemoryBit0 = c.option;
        f.wait(0);
        f.wait(1);
        f.tick();
        f.tick();
        f.work().savedCommandCursor[0] = 0;
        f.work().commandCursor[1] = 2;
        f.tick(0, kUp);
        f.tick(0, kUp);  // member 0 now on Tech (2 -> 1)
        const int sounds = f.cursorSounds();
        f.tick(0, kRight);
        EXPECT_EQ(f.cursorSounds(), sounds + 2) << "a second click with another member to move to";
        EXPECT_EQ(f.work().actingMember, 1) << c.option;
        EXPECT_EQ(f.work().commandCursor[0], c.wantActing) << c.option;
        EXPECT_EQ(f.work().commandCursor[1], c.wantNew) << c.option;
        const int beforeLeft = f.cursorSounds();
        f.tick(0, kLeft);
        EXPECT_EQ(f.cursorSounds(), beforeLeft + 1) << "Left clicks once";
        EXPECT_EQ(f.work().actingMember, 0) << c.option;
    }
}

TEST_F(BattleCommandInputTest, CancelAndLostTargetsReturnToTheWindow) {
    wait(0);
    tick();
    tick(kDecide);
    ASSERT_EQ(work().targetSelecting, 1);
    const int sounds = cursorSounds();
    tick(kCancel);
    EXPECT_EQ(work().targetSelecting, 0);
    EXPECT_EQ(cursorSounds(), sounds + 1);
    tick(kDecide);
    ASSERT_EQ(work().targetSelecting, 1);
    // Both monsters fall: the selection ends silently and drops the Decide.
    work().unitPresent[3] = work().unitPresent[4] = 0;
    tick(kDecide);
    EXPECT_EQ(work().targetSelecting, 0);
    EXPECT_EQ(work().commandOrderCount, 0);
    EXPECT_EQ(cursorSounds(), sounds + 2);
}

TEST_F(BattleCommandInputTest, CombinationTechTakesItsPartnersOutOfTheQueue) {
    BattleData& data = h.game().battleData;
    work().pairs[0][0] = 60;  // member 0's first entry: record 10
    work().pairs[0][1] = 10;
    work().commandTotal[0] = 1;
    int32_t* record = data.techEntry(0, 10);
    const int32_t tech[8] = {60, 7, 0, 0x80, 0x80, 0x80, 0xF1, 1};
    std::copy(tech, tech + 8, record);
    for (int m : {0, 1, 2}) wait(m);
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_EQ(work().ableCount, 3);
    work().commandCursor[0] = 1;
    tick(kDecide);  // open the tech list
    EXPECT_EQ(work().commandWindowMode, 1);
    tick();  // usability and the highlighted record
    EXPECT_EQ(work().highlightedTech[0], 60);
    EXPECT_EQ(work().highlightedTech[2] & 0x80, 0);
    EXPECT_TRUE(markerShown(kMainTarget)) << "a combination shows its members";
    EXPECT_TRUE(markerShown(24));
    tick(kDecide);  // the tech's target selection
    ASSERT_EQ(work().targetSelecting, 1);
    tick(kDecide);
    EXPECT_EQ(work().memberCommands[0][1], 0x20);
    EXPECT_EQ(work().memberCommands[0][5], 0xF1);
    EXPECT_EQ(work().memberCommands[0][6], 60);
    EXPECT_EQ(work().readySlots[1], 0xFF) << "the partner left the queue";
    EXPECT_EQ(work().memberCommands[1][0] & 0x80, 0);
    EXPECT_EQ(work().ableCount, 1);
    EXPECT_EQ(work().actingMember, 2);
}

TEST_F(BattleCommandInputTest, TechUsabilityRules) {
    struct Case {
        const char* name;
        int32_t cost0, partners;
        int lockActing, lockPartner, partnerReady;
        bool usable;
    };
    const Case cases[] = {
        {"affordable", 10, 0xFF, 0, 0, 1, true},
        {"too dear", 11, 0xFF, 0, 0, 1, false},
        {"member takes no part", 0x8F, 0xFF, 0, 0, 1, true},
        {"acting member locked", 1, 0xFF, 1, 0, 1, false},
        {"partner locked", 1, 0xF1, 0, 1, 1, false},
        {"partner not ready", 1, 0xF1, 0, 0, 0, false},
        {"partner able", 1, 0xF1, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        CommandInputFixture f;
        BattleWork& w = f.work();
        w.actingMember = 0;
        w.pairs[0][0] = 5;
        w.pairs[0][1] = 0;
        w.setUnitWord(0, 7, 10);
        w.readySlots[1] = c.partnerReady != 0 ? 1 : 0xFF;
        w.techLocks[0] = c.lockActing;
        w.techLocks[1] = c.lockPartner;
        int32_t* r = f.h.game().battleData.techEntry(0, 0);
        const int32_t tech[8] = {5, 7, 0, c.cost0, 0x80, 0x80, c.partners, 1};
        std::copy(tech, tech + 8, r);
        bframe::markUsableTechs(*f.h.battle);
        EXPECT_EQ((r[2] & 0x80) == 0, c.usable) << c.name;
    }
}

TEST_F(BattleCommandInputTest, HelpLineDoesNotRepeatATextExceptWideItemIds) {
    work().commandWindowMode = 2;
    BattleData& data = h.game().battleData;
    data.itemList[0][0] = 5;
    data.itemList[0][3] = 2;
    data.itemList[1][0] = 300;  // kept as its low byte: posted again each tick
    data.itemList[1][3] = 1;
    bframe::updateItemHelp(*h.battle);
    bframe::updateItemHelp(*h.battle);
    EXPECT_EQ(h.menu->messages.size(), 1u);
    work().itemCursor = 1;
    bframe::updateItemHelp(*h.battle);
    bframe::updateItemHelp(*h.battle);
    EXPECT_EQ(h.menu->messages.size(), 3u);
    EXPECT_EQ(h.menu->messages.back().line, 300 + 259);
}

TEST_F(BattleCommandInputTest, HelpLinesReadTheHighlightedEntryAndLeaveTheCursorsAlone) {
    // Tech entry e of member 0 holds tech record e, whose id is 10 + e; item
    // entry e holds item 40 + e.
    BattleData& data = h.game().battleData;
    for (int e = 0; e < 20; ++e) {
        work().pairs[e][0] = 0;
        work().pairs[e][1] = e;
        data.techEntry(0, e)[0] = 10 + e;
    }
    for (int e = 0; e < 8; ++e) {
        data.itemList[e][0] = 40 + e;
        data.itemList[e][3] = 1;
    }
    struct Case {
        int cursor, topRow;
        int shown;  // the text id on the help line; -1 none
    };
    const Case cases[] = {
        {1, 3, 4},     // an odd top row is read as it stands
        {5, 2, 7},
        {99, 0, -1},   // past the end of the list: no entry
        {0, -4, -1},   // before its start: no entry
    };
    work().actingMember = 0;
    for (const Case& c : cases) {
        for (int mode : {1, 2}) {
            h.menu->messages.clear();
            h.image().write8(bi::kLastMessageId, 0xFE);
            work().commandWindowMode = mode;
            int& cursor = mode == 1 ? work().techCursor[0] : work().itemCursor;
            int& top = mode == 1 ? work().techTopRow[0] : work().itemTopRow;
            cursor = c.cursor;
            top = c.topRow;
            mode == 1 ? bframe::updateTechHelp(*h.battle) : bframe::updateItemHelp(*h.battle);
            EXPECT_EQ(cursor, c.cursor) << mode << " " << c.cursor << "+" << c.topRow;
            EXPECT_EQ(top, c.topRow) << mode << " " << c.cursor << "+" << c.topRow;
            const int expected = c.shown < 0 ? -1 : mode == 1 ? 10 + c.shown : 40 + c.shown + 259;
            const int line = h.menu->messages.empty() ? -1 : h.menu->messages.back().line;
            EXPECT_EQ(line, expected) << mode << " " << c.cursor << "+" << c.topRow;
        }
    }
}

// A monster's hit points on the help line carry the name its unit id
// gives, the same name a plain name post shows, with its hit points and
// maximum as the two numbers.
TEST_F(BattleCommandInputTest, HitPointPostNamesTheMonsterByItsUnitId) {
    h.base.sandbox.folder.write("Localize/en/msg/monster.txt", std::string("n0\nn1\nn2\nn3\n"));
    MsgData store;
    store.load();
    MsgData* saved = msgData;
    msgData = &store;
    h.game().battleData.state.at(BattleState::kUnitIds + 4) = 2;
    work().monsterNumbers[4] = 0;  // its place among the monsters is no name
    work().setUnitWord(4, 3, 37);
    work().setUnitWord(4, 5, 90);
    bframe::postMemberHpMessage(*h.battle, 4, 4);
    msgData = saved;
    EXPECT_EQ(h.menu->messageName, "n2");
    EXPECT_EQ(h.menu->messageNumbers[0], 37);
    EXPECT_EQ(h.menu->messageNumbers[1], 90);
    ASSERT_EQ(h.menu->messages.size(), 1u);
    EXPECT_EQ(h.menu->messages[0], (battletest::RecordingBattleMenu::Message{6, 48}));
}

TEST_F(BattleCommandInputTest, ReadyQueueWalkEndsWithoutAnOccupiedSlot) {
    // A count out of step with the slots and a position the menu wrote.
    work().ableCount = 2;
    work().selectedReadySlot = 7;
    work().actingMember = 1;
    bframe::nextReadyUnit(*h.battle);
    EXPECT_EQ(work().actingMember, 1);
    work().readySlots[2] = 2;
    bframe::nextReadyUnit(*h.battle);
    EXPECT_EQ(work().selectedReadySlot, 2);
    EXPECT_EQ(work().actingMember, 2);
    // Left and Right with the acting member's own slot emptied behind it.
    work().readySlots[2] = 0xFF;
    tick(0, kLeft);
    tick(kR);
    EXPECT_EQ(work().selectedReadySlot, 2);
}

TEST_F(BattleCommandInputTest, TechAndItemCursorMoves) {
    h.game().optionData.classicUi = 1;
    work().actingMember = 0;
    work().commandWindowMode = 1;
    work().commandTotal[0] = 5;
    for (int i = 0; i < 5; ++i) {
        work().pairs[i][0] = 1 + i;
        work().pairs[i][1] = i;
        h.image().write8(cmdimage::kSelectableTechs + static_cast<uint32_t>(i), 1);
    }
    struct Move {
        int from;
        uint8_t direction;
        int want;
    };
    const Move moves[] = {
        {1, kUp, 0},     // right of the first row: to its left neighbour
        {0, kUp, 0},     // nothing above
        {4, kDown, 4},   // the last entry
        {2, kDown, 4},
        {3, kDown, 4},   // right entry of the row above the last: one step
        {2, kRight, 3},
        {4, kRight, 4},  // no right neighbour
        {3, kLeft, 2},
    };
    for (const Move& m : moves) {
        work().techTopRow[0] = 0;
        work().techCursor[0] = m.from;
        tick(0, m.direction);
        EXPECT_EQ(work().techTopRow[0] + work().techCursor[0], m.want) << m.from << " " << int(m.direction);
    }
    // Pages 0 and 2 filled: L from page 0 wraps to page 2.
    work().commandTotal[0] = 5;
    work().commandSections[0][0] = 3;
    work().commandSections[0][1] = 0;
    work().commandSections[0][2] = 2;
    work().techTopRow[0] = work().techCursor[0] = 0;
    tick(bi::kButtonL);
    EXPECT_EQ(work().techTopRow[0] + work().techCursor[0], 3);
    selectTechListPage(work(), h.game().optionData, 1);  // an empty page: nothing
    EXPECT_EQ(work().techTopRow[0] + work().techCursor[0], 3);

    // Items: five entries.
    work().commandWindowMode = 2;
    work().battleItemCount = 5;
    const Move items[] = {{3, kDown, 4}, {4, kDown, 4}, {1, kUp, 0}, {4, kRight, 4}, {2, kRight, 3}};
    for (const Move& m : items) {
        work().itemTopRow = 0;
        work().itemCursor = m.from;
        tick(0, m.direction);
        EXPECT_EQ(work().itemTopRow + work().itemCursor, m.want) << m.from << " " << int(m.direction);
    }
    tick(kR);
    EXPECT_EQ(work().itemTopRow, 0) << "five items fit one page";
    // The standard look takes only Decide and Cancel.
    h.game().optionData.classicUi = 0;
    work().itemCursor = 3;
    tick(0, kDown);
    EXPECT_EQ(work().itemCursor, 3);
    tick(kCancel);
    EXPECT_EQ(work().commandWindowMode, 0);
}

TEST_F(BattleCommandInputTest, ExtraMarkersAlternateBetweenTheTwoGroups) {
    work().actingMember = 0;
    work().targetSelecting = 1;
    work().targetKind = 8;  // every monster
    for (int u = 3; u < 8; ++u) work().unitPresent[u] = 1;
    tick();
    EXPECT_TRUE(markerShown(kMainTarget));
    EXPECT_EQ(h.menu->effectSprites[24].x, 20 + 16 * 3 + 64 - 16);
    tick();
    EXPECT_EQ(h.menu->effectSprites[24].x, 20 + 16 * 6 + 64 - 16);
    EXPECT_TRUE(markerShown(25));
    EXPECT_FALSE(markerShown(26)) << "five targets: the second group has two";
}

}  // namespace
