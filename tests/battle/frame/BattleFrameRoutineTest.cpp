#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/BattleWork.h"
#include "core/state/SharedStateData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using Calls = std::vector<std::string>;
namespace bi = battleimage;

// Two leading bytes and 14 colours of two bytes: 2 + 28 = 30.
constexpr int kSetBytes = 30;  // a colour set: an offset word's target is 2 + 14 words

// The helpers are const although they write, because they change state reached through the harness
// and not the fixture itself.
class BattleFrameRoutineTest : public ::testing::Test {
protected:
    // Widened to 32 bits so that expectations compare with unsigned literals and failures print
    // numbers instead of characters.
    uint32_t byte(uint32_t offset) const { return h.image().read8(offset); }
    void set(uint32_t offset, uint32_t value) const { h.image().write8(offset, value); }
    PalAnimaChannel& channel(int c) const { return h.common().palAnimaChannels[c]; }

    // Colour-level sets 0-8 in the colour table: set L colour i is
    // colourOf(L, i); the battle image's offset words point at them.
    void buildColourLevels(uint32_t (*colourOf)(int, int)) const {
        std::vector<uint8_t>& table = h.battle->effectTables.lassScreenColours;
        table.assign(9 * kSetBytes, 0);
        for (int level = 0; level < 9; ++level) {
            // Level 3, for example, gets offset 90; its colour 0 then lies at bytes 92 and 93, low
            // byte first, after the two leading bytes that stay zero.
            h.image().write16(bi::kLevelSetOffsets + 2 * level, static_cast<uint32_t>(level * kSetBytes));
            for (int i = 0; i < 14; ++i) {
                const uint32_t c = colourOf(level, i);
                table[static_cast<size_t>(level * kSetBytes + 2 + 2 * i)] = static_cast<uint8_t>(c);
                table[static_cast<size_t>(level * kSetBytes + 3 + 2 * i)] = static_cast<uint8_t>(c >> 8);
            }
        }
    }
    // Both values are cut to a byte, so hit points above 255 can't be expressed here.
    void setFirstMonsterHp(int hp, int maxHp) const {
        h.battle->work->setUnitByte(3, 3, static_cast<uint8_t>(hp));
        h.battle->work->setUnitByte(3, 5, static_cast<uint8_t>(maxHp));
    }
    uint32_t levelColour(int i) const { return h.image().read16(bi::kLevelColours + 2 * i); }

    BattleHarness h;
};

TEST_F(BattleFrameRoutineTest, StepsRunInOrder) {
    // With this flag at 1 the expected calls include updateLineWaveTable; the second run below
    // sets it to 0 and the name drops out.
    h.battle->shared->mapDisplayFlags = 1;
    set(bi::kBrightness, 9);
    h.battle->work->sequenceRunning = 1;
    set(bi::kKeepObjectsRequest, 1);
    // The checks inside run between two steps of the frame, which a look at the final state could
    // not replace. A check whose name is never reported would pass silently, so the call list
    // after the frame also proves that these ran.
    h.battle->routineHook = [&](const char* name) {
        const std::string n(name);
        if (n == "updateLayerScroll") {
            EXPECT_EQ(byte(bi::kDisplayControl), 9u) << "brightness first";
        }
        if (n == "updateObjects") {
            EXPECT_EQ(byte(bi::kSpriteTable + 4 * 4 + 1), 0xF0u) << "sprites hidden first";
        }
        // keepObjects must still be 0 here and 1 after the frame: a request raised by a script in
        // this frame can therefore be taken in the same frame.
        if (n == "runEventScripts") {
            EXPECT_EQ(byte(bi::kSpriteLimit), 64u);
            EXPECT_EQ(h.battle->work->keepObjects, 0) << "the keep request is taken after the scripts";
        }
    };
    bframe::frameRoutine(*h.battle);
    // The frame animation is stepped twice in a frame, so the repeated name is intended.
    EXPECT_EQ(h.calls, (Calls{"applyEventFrame", "stepFrameAnimation", "stepFrameAnimation", "updateLayerScroll", "updateLayerShake",
                              "updateLineWaveTable", "updateObjects", "runEventScripts", "tickPalAnima"}));
    EXPECT_EQ(h.battle->work->keepObjects, 1);

    // The hook has to go before the next frame: keepObjects is now 1, which its last check would
    // reject.
    h.battle->routineHook = nullptr;
    // Names accumulate over frames, so the list is emptied before another exact comparison.
    h.calls.clear();
    set(bi::kFramesForUpload, 1);
    set(bi::kFrameClearedFlag, 1);
    h.battle->shared->mapDisplayFlags = 0;
    bframe::frameRoutine(*h.battle);
    // With an upload count and the cleared flag set, applyEventFrame is left out, and the frame
    // drops the flag.
    EXPECT_EQ(h.calls, (Calls{"stepFrameAnimation", "stepFrameAnimation", "updateLayerScroll", "updateLayerShake", "updateObjects",
                              "runEventScripts", "tickPalAnima"}));
    EXPECT_EQ(byte(bi::kFrameClearedFlag), 0u);
    h.calls.clear();
    set(bi::kFramesForUpload, 0);
    set(bi::kFrameAnimationMode, 2);
    bframe::frameRoutine(*h.battle);
    EXPECT_EQ(h.calls.front(), "stepFrameAnimation") << "a frame animation replaces the event frame";
}

TEST_F(BattleFrameRoutineTest, CommandCycleCountsToFourWhileInputIsActive) {
    set(bi::kCommandInputActive, 1);
    std::vector<uint32_t> cycle;
    // Five calls and not four, so that the wrap from 3 to 0 and the restart at 1 are both seen.
    for (int i = 0; i < 5; ++i) {
        bframe::stepCommandCycle(*h.battle);
        cycle.push_back(byte(bi::kCommandCycle));
    }
    EXPECT_EQ(cycle, (std::vector<uint32_t>{1, 2, 3, 0, 1}));
    // Input is still marked active, so only the running sequence can keep the count at 1.
    h.battle->work->sequenceRunning = 1;
    bframe::stepCommandCycle(*h.battle);
    EXPECT_EQ(byte(bi::kCommandCycle), 1u);
    // A hold of 1 is cleared by the call and 2 survives. 0x101, whose low byte is 1, ends at 0 as
    // a whole, high byte included.
    for (int hold : {1, 2, 0x101}) {
        h.battle->work->animationHold = hold;
        bframe::stepCommandCycle(*h.battle);
        EXPECT_EQ(h.battle->work->animationHold, hold == 2 ? 2 : 0) << hold;
    }
}

// Entries are four bytes long and the byte at offset 1 receives 0xF0. Entry 4 is the first one
// touched and entry 127 the last; the checks sit on both sides of the lower border.
TEST_F(BattleFrameRoutineTest, HideSpritesLeavesTheFirstFour) {
    bframe::hideSprites(*h.battle);
    EXPECT_EQ(byte(bi::kSpriteTable + 3 * 4 + 1), 0u);
    EXPECT_EQ(byte(bi::kSpriteTable + 4 * 4 + 1), 0xF0u);
    EXPECT_EQ(byte(bi::kSpriteTable + 127 * 4 + 1), 0xF0u);
    EXPECT_EQ(byte(bi::kSpriteTable + 127 * 4 + 0), 0u);
    EXPECT_EQ(byte(bi::kSpriteSizeTable), 0xAAu);
    EXPECT_EQ(byte(bi::kSpriteSizeTable + 30), 0xAAu);
    // The fill covers 31 bytes, 0 to 30; this byte would show a fill that runs one too far.
    EXPECT_EQ(byte(bi::kSpriteSizeTable + 31), 0u);

    set(bi::kKeepSprites, 1);
    set(bi::kSpriteTable + 5 * 4 + 1, 7);
    // With the keep byte set, the frame skips the hiding step, so the 7 written to entry 5
    // survives.
    bframe::frameRoutine(*h.battle);
    EXPECT_EQ(byte(bi::kSpriteTable + 5 * 4 + 1), 7u);
}

TEST_F(BattleFrameRoutineTest, ClampShortensBattleChannelsToTheEventRange) {
    // With top 40 and first colour 30, only 40 - 30 = 10 colours fit, so a count of 20 becomes 10.
    // With top 20 the difference is negative; taken as unsigned it is large, and the count stays.
    // Range bytes 0 and 128 both switch the limit off, while 1 leaves it on.
    struct Case {
        int range, top;
        int type, first, count;
        int expected;
    } cases[] = {
        {1, 40, 0x30, 30, 20, 10},   // shortened to top - first
        {1, 40, 0x30, 30, 5, 5},     // already short enough
        {1, 40, 0, 30, 20, 20},      // stopped channel
        {1, 40, 0x30, 300, 20, 20},  // first colour 256 and up
        {1, 20, 0x30, 30, 20, 20},   // first above the top: unsigned, no change
        {0, 40, 0x30, 30, 20, 20},   // no event range
        {128, 40, 0x30, 30, 20, 20},
    };
    for (const Case& c : cases) {
        set(bi::kEventRangeLow, static_cast<uint32_t>(c.range));
        set(bi::kEventRangeTop, static_cast<uint32_t>(c.top));
        // All four channels get the same values, so a channel the clamp misses is named in the
        // failure text.
        for (int ch = 8; ch < 12; ++ch) {
            channel(ch).type = c.type;
            channel(ch).firstColour = c.first;
            channel(ch).count = c.count;
        }
        bframe::clampPalAnimaChannels(*h.battle);
        for (int ch = 8; ch < 12; ++ch) EXPECT_EQ(channel(ch).count, c.expected) << "channel " << ch << " first " << c.first;
    }
}

TEST_F(BattleFrameRoutineTest, SuspendSavesOnceAndResumeGivesTheTypesBack) {
    // The mix covers both sides of the choice: 0x80, 0x85, 0x10 and 0x1F are stopped by a
    // suspension, while 0x20, 0x31 and 0x40 run on.
    const int types[8] = {0x80, 0x10, 0x1F, 0x20, 0x00, 0x85, 0x31, 0x40};
    for (int c = 0; c < 8; ++c) channel(c).type = types[c];
    bframe::resumePalAnima(*h.battle);  // nothing suspended: no change
    // The saved bytes are still zero at this point, so a resume that ignored the suspended flag
    // would stop the running channels.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(channel(c).type, types[c]);
    bframe::suspendPalAnima(*h.battle);
    const int suspended[8] = {0, 0, 0, 0x20, 0, 0, 0x31, 0x40};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(channel(c).type, suspended[c]) << c;
    // Changing a type during the suspension makes a second save visible: the saved byte would turn
    // from 0x20 into 0x50. The resume then puts 0x20 back over the 0x50.
    channel(3).type = 0x50;
    bframe::suspendPalAnima(*h.battle);
    EXPECT_EQ(byte(bi::kSavedPalAnimaTypes + 3), 0x20u) << "the second suspension saves nothing";
    bframe::resumePalAnima(*h.battle);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(channel(c).type, types[c]);
    EXPECT_EQ(byte(bi::kPalAnimaSuspended), 0u);

    set(bi::kPalAnimaSuspend, 1);
    // The frame routine follows the request byte: set, it suspends; back at zero, the next frame
    // resumes.
    bframe::frameRoutine(*h.battle);
    EXPECT_EQ(channel(0).type, 0);
    set(bi::kPalAnimaSuspend, 0);
    bframe::frameRoutine(*h.battle);
    EXPECT_EQ(channel(0).type, 0x80);
}

TEST_F(BattleFrameRoutineTest, CyclePositionCountsDownWhileChannelZeroIsBetweenSteps) {
    std::vector<uint32_t> positions;
    // The position starts at 0 and wraps to 13, since a colour set has 14 entries, 0 to 13.
    for (int i = 0; i < 3; ++i) {
        bframe::frameRoutine(*h.battle);
        positions.push_back(byte(bi::kCyclePosition));
    }
    EXPECT_EQ(positions, (std::vector<uint32_t>{13, 12, 11}));
    // A tick other than zero holds the position, so the value stays at 11.
    channel(0).tick = 2;
    bframe::frameRoutine(*h.battle);
    EXPECT_EQ(byte(bi::kCyclePosition), 11u);
}

TEST_F(BattleFrameRoutineTest, ColourLevelFromTheFirstMonstersHitPoints) {
    buildColourLevels([](int level, int) { return static_cast<uint32_t>(level); });
    // The level is the hit points divided by an eighth of the maximum, plus one, and at most 8.
    // For 40 of 80 that is 40 / 10 + 1 = 5; for 80 of 80 the sum 9 is held at 8. A forced value
    // has its top bit set and carries the level in the low bits, so 0x83 means 3.
    struct Case {
        int hp, maxHp, forced;
        int level;
    } cases[] = {
        {0, 80, 0, 1}, {9, 80, 0, 1}, {10, 80, 0, 2}, {40, 80, 0, 5}, {80, 80, 0, 8},
        {0, 7, 0, 8},      // an eighth of 0: every value reaches the top level
        {32, 128, 0, 3},
        {40, 80, 0x83, 3}, // forced
    };
    for (const Case& c : cases) {
        // The image is cleared before both halves of a case, because a transition still running
        // would be continued instead of a new level being chosen.
        h.image().clear();
        setFirstMonsterHp(c.hp, c.maxHp);
        set(bi::kLevelForced, static_cast<uint32_t>(c.forced));
        set(bi::kLevelCurrent, 0);
        bframe::stepColorLevels(*h.battle);
        // Starting from level 0, an unforced change goes to 1 however far the wanted level is,
        // while a forced one jumps straight to 3.
        const int expected = (c.forced & 0x80) != 0 ? c.level : 1;  // unforced: one step toward it
        EXPECT_EQ(byte(bi::kLevelCurrent), static_cast<uint32_t>(expected)) << c.hp << "/" << c.maxHp;
        EXPECT_EQ(byte(bi::kLevelTransition), 1u);
        EXPECT_EQ(byte(bi::kLevelStepsLeft), 32u);
        EXPECT_EQ(levelColour(0), 0u) << "the transition starts from the old level's set";
        h.image().clear();
        setFirstMonsterHp(c.hp, c.maxHp);
        set(bi::kLevelForced, static_cast<uint32_t>(c.forced));
        set(bi::kLevelCurrent, static_cast<uint32_t>(c.level));
        bframe::stepColorLevels(*h.battle);
        EXPECT_EQ(byte(bi::kLevelTarget), static_cast<uint32_t>(c.level));
        EXPECT_EQ(byte(bi::kLevelTransition), 0u) << "the level it has: no transition";
    }
}

TEST_F(BattleFrameRoutineTest, ColourLevelIsSkippedDuringEventsAndBattlePalAnima) {
    // Full hit points ask for level 8 while the current level is 1, so a transition would start
    // unless something blocks it.
    setFirstMonsterHp(80, 80);
    set(bi::kLevelCurrent, 1);
    set(bi::kEventBusyCount, 1);
    bframe::stepColorLevels(*h.battle);
    EXPECT_EQ(byte(bi::kLevelTransition), 0u);
    set(bi::kEventBusyCount, 0);
    channel(10).type = 0x100;  // only the low byte counts
    // This starts a change from level 1 to 2 only. Level 8 is still not reached, so in the last
    // call it is the channel type that prevents a new transition.
    bframe::stepColorLevels(*h.battle);
    EXPECT_EQ(byte(bi::kLevelTransition), 1u);
    set(bi::kLevelTransition, 0);
    channel(10).type = 0x21;
    bframe::stepColorLevels(*h.battle);
    EXPECT_EQ(byte(bi::kLevelTransition), 0u);
}

TEST_F(BattleFrameRoutineTest, TransitionMovesEachComponentOneStepFor32Steps) {
    // Level 1 black, level 2 full white but colour 1 only red.
    buildColourLevels([](int level, int i) -> uint32_t { return level == 2 ? (i == 1 ? 0x001F : 0x7FFF) : 0; });
    setFirstMonsterHp(10, 80);  // level 2
    set(bi::kLevelCurrent, 1);
    // Entry 5 of the row map selects the palette row that receives the colours; the checks below
    // therefore look in row 3.
    h.game().battleData.paletteRowMap[5] = 3;
    // The first call only picks the target and loads the old set. Colours begin to move with the
    // second call.
    bframe::stepColorLevels(*h.battle);
    EXPECT_EQ(byte(bi::kLevelTarget), 2u);
    bframe::stepColorLevels(*h.battle);
    EXPECT_EQ(levelColour(0), 0x0421u);  // red +1, green +32, blue +0x400
    EXPECT_EQ(levelColour(1), 0x0001u);
    EXPECT_EQ(h.image().read16(bi::kLevelColoursCopy), 0x0421u) << "the set is doubled";
    // Starts at 1 because the call above already made the first step; the bound of 100 stops the
    // loop if the transition never ends.
    int steps = 1;
    while (byte(bi::kLevelTransition) != 0 && steps < 100) {
        bframe::stepColorLevels(*h.battle);
        ++steps;
    }
    // A five-bit component needs at most 31 steps to go from 0 to 31, so 32 steps are enough for
    // any pair of colours.
    EXPECT_EQ(steps, 32);
    EXPECT_EQ(levelColour(0), 0x7FFFu);
    EXPECT_EQ(levelColour(1), 0x001Fu);
    // Rotation 14 - 0: words 14-27, the copy; colour k + 1 of row 3.
    const cocos2d::Color4B c = h.common().paletteBanks[2][3 * 16 + 1];
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 255);
    // Colour 1 of the set lands in column 2 of the row. Its target is pure red, so green has to be
    // 0.
    EXPECT_EQ(h.common().paletteBanks[0][3 * 16 + 2].g, 0);

    // Agreeing colours still run 32 steps, rewriting the rows every step.
    buildColourLevels([](int, int) -> uint32_t { return 0x1234; });
    set(bi::kLevelCurrent, 1);
    bframe::stepColorLevels(*h.battle);
    // A marker colour that the next step must overwrite. The red part of 0x1234 is 20, which does
    // not convert to 1.
    h.common().paletteBanks[1][3 * 16 + 5] = cocos2d::Color4B(1, 1, 1, 1);
    bframe::stepColorLevels(*h.battle);
    EXPECT_NE(h.common().paletteBanks[1][3 * 16 + 5].r, 1);
    steps = 1;
    while (byte(bi::kLevelTransition) != 0 && steps < 100) {
        bframe::stepColorLevels(*h.battle);
        ++steps;
    }
    EXPECT_EQ(steps, 32);
}

TEST_F(BattleFrameRoutineTest, UnforcedLevelWalksOneLevelPer256FramesWithTheDefaultMask) {
    buildColourLevels([](int level, int) { return static_cast<uint32_t>(level); });
    h.battle->shared->mapDisplayFlags = 1;
    set(bi::kColourLevelMask, 7);
    set(bi::kLevelCurrent, 8);
    setFirstMonsterHp(0, 80);  // level 1
    std::vector<int> framesAtLevel;
    int frame = 0;
    for (int guard = 0; guard < 4000 && byte(bi::kLevelCurrent) != 1; ++guard) {
        const uint32_t before = byte(bi::kLevelCurrent);
        // The whole interrupt is run, and not the step alone, so that the frame counter advances.
        // Mask 7 lets one frame in eight through; one call to choose the level and 32 steps make
        // 33 calls, and 33 * 8 = 264 frames.
        h.battle->frameInterrupt();
        ++frame;
        if (byte(bi::kLevelCurrent) != before) framesAtLevel.push_back(frame);
    }
    ASSERT_EQ(framesAtLevel.size(), 7u);
    // The first change is left out because its delay depends on where the counter stood at the
    // start; the seven changes are those from 8 down to 1.
    for (size_t i = 1; i < framesAtLevel.size(); ++i) EXPECT_EQ(framesAtLevel[i] - framesAtLevel[i - 1], 264) << i;
}

TEST_F(BattleFrameRoutineTest, ColourSetOffsetsPastTheTableReadZero) {
    // Ten bytes of 0xFF, so a colour read from inside the table could not look like the zeros
    // expected for the far offset 0xFFF0.
    h.battle->effectTables.lassScreenColours.assign(10, 0xFF);
    h.image().write16(bi::kLevelSetOffsets + 2 * 1, 0xFFF0);
    h.image().write16(bi::kLevelSetOffsets + 2 * 2, 0xFFF0);
    setFirstMonsterHp(0, 80);
    set(bi::kLevelCurrent, 2);
    bframe::stepColorLevels(*h.battle);
    bframe::stepColorLevels(*h.battle);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(levelColour(i), 0u);
    set(bi::kCycleForward, 1);
    set(bi::kCycleOffsets, 200);  // a rotation past the doubled set
    // No expectation follows: the test passes when the call returns with a rotation beyond the 28
    // words of the doubled set.
    bframe::stepColorLevels(*h.battle);
}

TEST_F(BattleFrameRoutineTest, PostMessageShowsEachMessageOnce) {
    using Message = battletest::RecordingBattleMenu::Message;
    set(bi::kLastMessageId, 0xFF);
    bframe::postMessage(*h.battle, 2, 17);
    // The repeat is refused because its id equals the last one stored.
    bframe::postMessage(*h.battle, 2, 17);
    EXPECT_EQ(h.menu->messages, (std::vector<Message>{{2, 17}}));
    EXPECT_EQ(byte(bi::kMessageMarker), 0x10u);
    EXPECT_EQ(byte(bi::kMessageTimerRequest), 1u);
    // Id 0xFF shows nothing but replaces the stored id, which is why message 17 can appear again
    // afterwards.
    bframe::postMessage(*h.battle, 2, 0xFF);
    EXPECT_EQ(byte(bi::kLastMessageId), 0xFFu);
    EXPECT_EQ(byte(bi::kMessageMarker), 0x10u) << "0xFF only clears the last id";
    bframe::postMessage(*h.battle, 2, 17);
    EXPECT_EQ(h.menu->messages.size(), 2u);

    struct Case {
        int kind, id;
        int line;
        uint32_t marker, timer;
    } cases[] = {{8, 3, 3, 0x10, 0}, {10, 4, 263, 0x10, 0}, {6, 46, 46, 0x20, 0}, {6, 45, 45, 0x10, 1}};
    for (const Case& c : cases) {
        // Clearing sets the last id to 0; no case uses id 0, so none is refused as a repeat.
        h.image().clear();
        h.menu->messages.clear();
        bframe::postMessage(*h.battle, c.kind, c.id);
        ASSERT_EQ(h.menu->messages.size(), 1u) << c.kind;
        EXPECT_EQ(h.menu->messages[0].line, c.line);
        EXPECT_EQ(byte(bi::kMessageMarker), c.marker);
        EXPECT_EQ(byte(bi::kMessageTimerRequest), c.timer);
    }
}

TEST_F(BattleFrameRoutineTest, LockAndEscapeMessageRefusePosts) {
    // Only the high byte is set, which shows that the lock is tested as a whole word.
    h.image().write16(bi::kMessageLock, 0x100);
    bframe::postMessage(*h.battle, 2, 5);
    EXPECT_TRUE(h.menu->messages.empty()) << "the lock word refuses";
    // The escape message ignores the lock but keeps its place.
    set(bi::kMessageMarker, 0x20);
    set(bi::kLastMessageId, 46);
    bframe::postMessage(*h.battle, 2, 5);
    EXPECT_TRUE(h.menu->messages.empty());
    set(bi::kLastMessageId, 12);  // a help-line post took the last id
    // The lock word is still 0x100, yet this post goes through: with marker 0x20 the last id
    // decides, and it is no longer 46.
    bframe::postMessage(*h.battle, 2, 5);
    EXPECT_EQ(h.menu->messages.size(), 1u);

    // A lock keeps the marker when the flags are cleared; without it both the marker and the
    // running timer are reset.
    h.image().write16(bi::kMessageLock, 1);
    set(bi::kMessageMarker, 0x10);
    bframe::clearMessageFlags(*h.battle);
    EXPECT_EQ(byte(bi::kMessageMarker), 0x10u);
    h.image().write16(bi::kMessageLock, 0);
    set(bi::kMessageTimerRunning, 1);
    bframe::clearMessageFlags(*h.battle);
    EXPECT_EQ(byte(bi::kMessageMarker), 0u);
    EXPECT_EQ(byte(bi::kMessageTimerRunning), 0u);
}

}  // namespace
