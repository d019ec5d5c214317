// The counter, level, branch and wait ops on scripts assembled in the test:
// nibble branch tables (and a counter beyond its table), level steps with
// their wrap and floor, the waits that jump back over a frame byte until
// their condition clears, and the poke at both ends of its address ranges.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/CommonData.h"
#include "tests/battle/EventOpFixture.h"

namespace {

using eventoptest::EventOpTest;
using eventoptest::kNoFrame;
namespace ev = evimage;
namespace fx = efximage;

using BattleEventCounterOpsTest = EventOpTest;

TEST_F(BattleEventCounterOpsTest, NibbleBranchTablesAndCountersBeyondThem) {
    // op, counter 3 at A+1; a table of three or four entries at A+2; entry
    // j shows frame 0x10 + j. A counter beyond the table takes the last
    // entry rather than reading the frame bytes after the table as an
    // address.
    const uint32_t a = eventoptest::kScriptAddress + 1;
    auto script = [a](uint8_t op, int entries) {
        std::vector<uint8_t> bytes{op, 0x03};
        const uint32_t l0 = a + 2 + 2 * static_cast<uint32_t>(entries);
        for (int j = 0; j < entries; ++j) {
            const uint32_t target = l0 + 2 * static_cast<uint32_t>(j);
            bytes.insert(bytes.end(), {static_cast<uint8_t>(target), static_cast<uint8_t>(target >> 8)});
        }
        for (int j = 0; j < entries; ++j) bytes.insert(bytes.end(), {static_cast<uint8_t>(0x10 + j), 0xFF});
        return bytes;
    };
    struct Case {
        uint8_t op;
        int entries;
        uint32_t counter;
        int frame;
    };
    const Case cases[] = {
        {0xD0, 3, 0x20, 0x10}, {0xD0, 3, 0x21, 0x11}, {0xD0, 3, 0x22, 0x12}, {0xD0, 4, 0x23, 0x13},
        {0xD0, 3, 0x23, 0x12}, {0xD0, 3, 0x0F, 0x12}, {0xD1, 4, 0x23, 0x12}, {0xD1, 3, 0x13, 0x11},
        {0xD1, 3, 0x05, 0x10}, {0xD1, 3, 0xF0, 0x12},
    };
    for (const Case& c : cases) {
        setByte(ev::kEventCounters + 3, c.counter);
        run(script(c.op, c.entries));
        EXPECT_EQ(lastFrame, c.frame) << std::hex << "op " << int(c.op) << " counter " << c.counter << " entries " << c.entries;
        EXPECT_TRUE(channelActive());
    }

    // A table whose first entry branches backwards does not end there: its
    // second entry is still an address, and the forward target of that
    // entry ends the table.
    const uint32_t back = a + 3;
    const uint32_t forward = a + 13;
    const std::vector<uint8_t> withBackEntry{
        0xCA, static_cast<uint8_t>(a + 7), static_cast<uint8_t>((a + 7) >> 8),  // jump to the branch
        0x20, 0xFF, 0x00, 0x00,                                                 // a + 3: frame 0x20
        0xD0, 0x03,                                                             // a + 7
        static_cast<uint8_t>(back), static_cast<uint8_t>(back >> 8), static_cast<uint8_t>(forward), static_cast<uint8_t>(forward >> 8),
        0x21, 0xFF};                                                            // a + 13: frame 0x21
    for (const auto& [counter, frame] : std::vector<std::pair<uint32_t, int>>{{0, 0x20}, {1, 0x21}, {2, 0x21}, {9, 0x21}}) {
        setByte(ev::kEventCounters + 3, counter);
        run(withBackEntry);
        EXPECT_EQ(lastFrame, frame) << "counter " << counter;
    }
}

TEST_F(BattleEventCounterOpsTest, CounterAndLevelArithmetic) {
    // Op 0xD8: bit 7 of i clears the counter and skips d; otherwise d is added.
    struct CounterCase {
        uint8_t i;
        uint8_t d;
        uint32_t before;
        uint32_t after;
    };
    for (const CounterCase c : {CounterCase{0x83, 0x44, 9, 0}, CounterCase{0x03, 0xFF, 9, 8}, CounterCase{0x03, 0xFF, 0, 0xFF},
                                CounterCase{0x03, 0x02, 0xFF, 0x01}}) {
        setByte(ev::kEventCounters + 3, c.before);
        run({0xD8, c.i, c.d, 0x05, 0xFF});
        EXPECT_EQ(byte(ev::kEventCounters + 3), c.after) << std::hex << int(c.i) << " " << int(c.d);
        EXPECT_EQ(lastFrame, 5) << "both operands consumed";
    }

    // Ops 0xD3 (raise by the increment up to the limit) and 0xD4 (lower by
    // the decrement down to 0) on level 2.
    struct LevelCase {
        uint8_t op;
        uint32_t level;
        uint32_t step;
        uint32_t limit;
        uint32_t after;
    };
    const LevelCase levels[] = {
        {0xD3, 0xF0, 0x20, 0xF8, 0x10},  // the sum wraps below the limit
        {0xD3, 0x10, 0x20, 0x28, 0x28},
        {0xD3, 0x00, 0x08, 0x28, 0x08},
        {0xD3, 0x20, 0x08, 0x28, 0x28},  // reaching the limit exactly
        {0xD4, 3, 5, 0, 0},
        {0xD4, 9, 5, 0, 4},
        {0xD4, 5, 5, 0, 0},
    };
    for (const LevelCase& c : levels) {
        setByte(ev::kEventLevels + 2, c.level);
        setByte(fx::kLevelIncrement, c.step);
        setByte(fx::kLevelDecrement, c.step);
        setByte(fx::kLevelLimit, c.limit);
        run({c.op, 0x02, 0x06, 0xFF});
        EXPECT_EQ(byte(ev::kEventLevels + 2), c.after) << std::hex << int(c.op) << " level " << c.level;
        EXPECT_EQ(lastFrame, 6);
    }
}

TEST_F(BattleEventCounterOpsTest, WaitsJumpBackOverTheFrameByteUntilReleased) {
    CommonData& common = h.common();
    struct Case {
        std::string name;
        std::vector<uint8_t> op;  // the wait op; it jumps back by 3 onto the frame byte before it
        std::function<void()> hold;
        std::function<void()> release;
        bool leavesDistance;  // the distance is left in the work word while it waits
    };
    const Case cases[] = {
        {"signal 0xF6", {0xF6, 0x03}, [&] { setByte(fx::kSignal, 0); }, [&] { setByte(fx::kSignal, 5); }, false},
        {"request taken 0xF1", {0xF1, 0x03}, [&] { setByte(battleimage::kLassPending, 1); },
         [&] { setByte(battleimage::kLassPending, 0); }, true},
        {"while level 0xD5", {0xD5, 0x01, 0x03}, [&] { setByte(ev::kEventLevels + 1, 7); },
         [&] { setByte(ev::kEventLevels + 1, 0); }, true},
        {"until level full 0xD6", {0xD6, 0x01, 0x03},
         [&] {
             setByte(fx::kLevelLimit, 0x30);
             setByte(ev::kEventLevels + 1, 0x2F);
         },
         [&] { setByte(ev::kEventLevels + 1, 0x30); }, true},
        {"limit 0 waits for level 0 (0xD6)", {0xD6, 0x01, 0x03},
         [&] {
             setByte(fx::kLevelLimit, 0);
             setByte(ev::kEventLevels + 1, 4);
         },
         [&] { setByte(ev::kEventLevels + 1, 0); }, true},
        {"palette fades 0xBF", {0xBF, 0x03}, [&] { common.palAnimaChannels[9].type = 0x40; },
         [&] { common.palAnimaChannels[9].type = 0; }, false},
        {"palette channel 11 (0xBF)", {0xBF, 0x03}, [&] { common.palAnimaChannels[11].type = 0x10; },
         [&] { common.palAnimaChannels[11].type = 0; }, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> body{0x00};
        body.insert(body.end(), c.op.begin(), c.op.end());
        body.insert(body.end(), {0x05, 0xFF});
        setWord(ev::kWorkParam, 0);
        c.hold();
        load(body);
        EXPECT_EQ(step(), 0) << c.name;
        for (int f = 0; f < 3; ++f) EXPECT_EQ(step(), 0) << c.name << ": still waiting";
        EXPECT_EQ(word(ev::kWorkParam), c.leavesDistance ? 3u : 0u) << c.name;
        c.release();
        EXPECT_EQ(step(), 5) << c.name << ": released";
    }
    // The signal that released the wait is consumed; one that is already
    // there when the op runs is consumed without a wait.
    EXPECT_EQ(byte(fx::kSignal), 0u);
    setByte(fx::kSignal, 5);
    run({0xF6, 0x03, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5);
    EXPECT_EQ(byte(fx::kSignal), 0u);
}

TEST_F(BattleEventCounterOpsTest, PaletteFadeWaitAndStopInEvent132AndEvery256Runs) {
    CommonData& common = h.common();
    // Event 132 leaves channel 11 out of the wait.
    common.palAnimaChannels[11].type = 0x10;
    setWord(battleimage::kBattleEventId, 132);
    run({0x00, 0xBF, 0x03, 0x05, 0xFF});
    EXPECT_EQ(step(), 5);

    // Op 0xEF counts its runs; the 256th stops channels 8-11 and no others.
    for (int c = 7; c <= 12; ++c) common.palAnimaChannels[c].type = 0x30;
    setByte(fx::kFadeStopCount, 0xFD);
    run({0xEF, 0x05, 0xFF});
    EXPECT_EQ(lastFrame, 5) << "no operand";
    EXPECT_EQ(byte(fx::kFadeStopCount), 0xFEu);
    EXPECT_EQ(common.palAnimaChannels[8].type, 0x30);
    run({0xEF, 0xEF, 0x05, 0xFF});
    EXPECT_EQ(byte(fx::kFadeStopCount), 0x00u);
    for (int c = 8; c <= 11; ++c) EXPECT_EQ(common.palAnimaChannels[c].type, 0) << c;
    EXPECT_EQ(common.palAnimaChannels[7].type, 0x30);
    EXPECT_EQ(common.palAnimaChannels[12].type, 0x30);
}

TEST_F(BattleEventCounterOpsTest, BranchOnDisplayMode) {
    const uint32_t a = eventoptest::kScriptAddress + 1;
    const uint32_t target = a + 5;
    for (const auto& [mode, frame] : std::vector<std::pair<uint32_t, int>>{{0x01, 0x21}, {0x81, 0x21}, {0x02, 0x20}, {0x00, 0x20}}) {
        setByte(fx::kDisplayMode, mode);
        run({0xCB, static_cast<uint8_t>(target), static_cast<uint8_t>(target >> 8), 0x20, 0xFF, 0x21, 0xFF});
        EXPECT_EQ(lastFrame, frame) << "mode " << mode;
    }
}

TEST_F(BattleEventCounterOpsTest, PokeReachesOnlyTheWorkMemoryAndStepsOneByte) {
    struct Case {
        uint32_t a;
        uint32_t image;
    };
    // The ends of both ranges: the direct page below 0x2000, the work bank above.
    for (const Case c : {Case{0x0000, 0x2E000}, Case{0x1FFF, 0x2FFFF}, Case{0x2000, 0x20000}, Case{0xFFFF, 0x2DFFF}}) {
        load({0xF9, 0x5A, static_cast<uint8_t>(c.a), static_cast<uint8_t>(c.a >> 8), 0x7F});
        const battletest::ImageSnapshot loaded(h.image());
        step();
        EXPECT_EQ(byte(c.image), 0x5Au) << std::hex << c.a;
        for (const uint32_t changed : loaded.changed(h.image())) {
            EXPECT_TRUE(changed >= 0x20000 && changed < 0x30000) << std::hex << "a " << c.a << " wrote " << changed;
        }
        setByte(c.image, 0);
    }
    // The PC moves one byte within the op: the high byte of a is read next
    // (here a frame byte).
    const uint32_t at = run({0xF9, 0x01, 0x34, 0x12, 0xFF});
    EXPECT_EQ(byte(0x2E000 + 0x1234), 0x01u) << "a direct-page address";
    EXPECT_EQ(lastFrame, 0x12);
    EXPECT_EQ(channelPc(), at + 4);
}

}  // namespace
