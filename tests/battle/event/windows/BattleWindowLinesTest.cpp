// The window line buffer of battle events: the interval rules of every
// window mode as a table of one-line edge cases, the lines a frame leaves
// empty, the frame-parity choice of edge table, the events with their own
// frames (and the clamp of their line counts) and the events that keep
// the buffer.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/windows/BattleEventWindowLines.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/PlayData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace ev = evimage;

constexpr int kWlOff = 0xFF;
constexpr int32_t kWlStale = 0x1234;  // a value the buffer held before the frame

int32_t wlSpan(int l, int r) { return (l << 8) | r; }

class BattleWindowLinesTest : public ::testing::Test {
protected:
    void SetUp() override { closeAll(); }
    // Both windows off on every line of both edge tables, the buffer stale.
    void closeAll() const {
        for (uint32_t line = 0; line < 224; ++line) {
            for (uint32_t table : {ev::kWindowEdges, ev::kWindowEdgesOdd}) {
                h.image().write16(table + 4 * line, 0x00FF);
                h.image().write16(table + 4 * line + 2, 0x00FF);
            }
        }
        for (auto& line : h.battle->events.windowLines) line[0] = line[1] = kWlStale;
    }
    void edges(int line, int l1, int r1, int l2, int r2, uint32_t table = ev::kWindowEdges) const {
        const uint32_t at = table + 4 * static_cast<uint32_t>(line);
        const int bytes[4] = {l1, r1, l2, r2};
        for (uint32_t k = 0; k < 4; ++k) h.image().write8(at + k, static_cast<uint32_t>(bytes[k]));
    }
    void frame(int event, int mode, int colourWindow = 0, int logic = 0) const {
        h.image().write16(battleimage::kBattleEventId, static_cast<uint32_t>(event));
        h.image().write8(ev::kWindowSetting2, static_cast<uint32_t>(mode));
        h.image().write8(ev::kColourWindow, static_cast<uint32_t>(colourWindow));
        h.image().write8(ev::kWindowLogic, static_cast<uint32_t>(logic));
        bevent::buildWindowLines(*h.battle);
    }
    int32_t first(int line) const { return h.battle->events.windowLines[line][0]; }
    int32_t second(int line) const { return h.battle->events.windowLines[line][1]; }

    BattleHarness h;
};

TEST_F(BattleWindowLinesTest, IntervalRulesOfEveryMode) {
    struct Case {
        const char* what;
        int event, mode, colourWindow, logic;
        int l1, r1, l2, r2;
        int32_t first, second;
    };
    const Case cases[] = {
        // Mode 0 with the colour window 0xF0: the difference, left to right.
        {"xor both off", 1, 0, 0xF0, 0, kWlOff, 0, kWlOff, 0, 0, 0},
        {"xor only 1", 1, 0, 0xF0, 0, 10, 20, kWlOff, 0, wlSpan(10, 20), 0},
        {"xor only 2", 1, 0, 0xF0, 0, kWlOff, 0, 30, 40, wlSpan(30, 40), 0},
        {"xor overlap", 1, 0, 0xF0, 0, 10, 30, 20, 40, wlSpan(10, 20), wlSpan(30, 40)},
        {"xor nested", 1, 0, 0xF0, 0, 10, 40, 20, 30, wlSpan(10, 20), wlSpan(30, 40)},
        {"xor apart, 2 left", 1, 0, 0xF0, 0, 50, 60, 10, 20, wlSpan(10, 20), wlSpan(50, 60)},
        {"xor same left", 1, 0, 0xF0, 0, 10, 30, 10, 40, 0, wlSpan(30, 40)},
        {"xor zero width", 1, 0, 0xF0, 0, 20, 20, kWlOff, 0, 0, 0},
        // Modes 2 and 3: window 1 in order.
        {"m2 window 1", 1, 2, 0, 0, 10, 20, 30, 40, wlSpan(10, 20), 0},
        {"m2 reversed", 1, 2, 0, 0, 20, 10, 30, 40, 0, 0},
        {"m3 equal edges", 1, 3, 0, 0, 20, 20, 30, 40, 0, 0},
        {"m3 off", 1, 3, 0, 0, kWlOff, 0, 30, 40, 0, 0},
        // Mode 8: window 2 in order.
        {"m8 window 2", 1, 8, 0, 0, 10, 20, 30, 40, wlSpan(30, 40), 0},
        {"m8 reversed", 1, 8, 0, 0, 10, 20, 40, 30, 0, 0},
        // Mode 10: both as they are, no order test.
        {"m10 both", 1, 10, 0, 0, 20, 10, 40, 30, wlSpan(20, 10), wlSpan(40, 30)},
        {"m10 only 2", 1, 10, 0, 0, kWlOff, 0, 30, 40, wlSpan(30, 40), 0},
        {"m10 only 1", 1, 10, 0, 0, 10, 20, kWlOff, 0, wlSpan(10, 20), 0},
        // Mode 11: window 1 minus window 2.
        {"m11 1 inside 2", 1, 11, 0, 0, 20, 30, 10, 40, 0, 0},
        {"m11 2 inside 1", 1, 11, 0, 0, 10, 40, 20, 30, wlSpan(10, 20), wlSpan(30, 40)},
        {"m11 apart", 1, 11, 0, 0, 10, 20, 30, 40, wlSpan(10, 20), 0},
        {"m11 touching", 1, 11, 0, 0, 10, 20, 20, 40, wlSpan(10, 20), 0},
        {"m11 left part", 1, 11, 0, 0, 10, 30, 20, 40, wlSpan(10, 20), 0},
        {"m11 right part", 1, 11, 0, 0, 20, 40, 10, 30, 0, wlSpan(30, 40)},
        {"m11 2 off", 1, 11, 0, 0, 10, 20, kWlOff, 0, wlSpan(10, 20), 0},
        {"m11 1 off", 1, 11, 0, 0, kWlOff, 0, 10, 20, 0, 0},
        // Mode 12: window 2, both for event 30.
        {"m12 window 2", 1, 12, 0, 0, 10, 20, 30, 40, wlSpan(30, 40), 0},
        {"m12 event 30", 30, 12, 0, 0, 10, 20, 30, 40, wlSpan(10, 20), wlSpan(30, 40)},
        {"m12 event 30, 1 off", 30, 12, 0, 0, kWlOff, 0, 30, 40, 0, wlSpan(30, 40)},
        // Mode 15: union (16) or difference (48).
        {"union overlap", 1, 15, 0, 16, 10, 30, 20, 40, wlSpan(10, 40), 0},
        {"union nested", 1, 15, 0, 16, 20, 30, 10, 40, wlSpan(10, 40), 0},
        {"union touching", 1, 15, 0, 16, 10, 20, 20, 30, wlSpan(10, 30), 0},
        {"union apart", 1, 15, 0, 16, 50, 60, 10, 20, wlSpan(10, 20), wlSpan(50, 60)},
        {"union only 2", 1, 15, 0, 16, kWlOff, 0, 10, 20, wlSpan(10, 20), 0},
        {"logic xor", 1, 15, 0, 48, 10, 30, 20, 40, wlSpan(10, 20), wlSpan(30, 40)},
        // Settings that keep the buffer.
        {"logic other", 1, 15, 0, 32, 10, 30, 20, 40, kWlStale, kWlStale},
        {"mode 0, no colour window", 1, 0, 0, 0, 10, 30, 20, 40, kWlStale, kWlStale},
        {"mode 5", 1, 5, 0, 0, 10, 30, 20, 40, kWlStale, kWlStale},
        {"event 102", 102, 2, 0, 0, 10, 30, 20, 40, kWlStale, kWlStale},
        // Event 8: window 2 first, window 1 second, as they are.
        {"event 8", 8, 2, 0, 0, 20, 10, 30, 40, wlSpan(30, 40), wlSpan(20, 10)},
    };
    for (const Case& c : cases) {
        closeAll();
        edges(0, c.l1, c.r1, c.l2, c.r2);
        frame(c.event, c.mode, c.colourWindow, c.logic);
        EXPECT_EQ(first(0), c.first) << c.what;
        EXPECT_EQ(second(0), c.second) << c.what;
    }
}

TEST_F(BattleWindowLinesTest, LinesWrittenAndClearedPerMode) {
    struct Case {
        const char* what;
        int event, mode, logic;
        int lastWritten;  // later lines up to 191 are cleared; 192-223 keep their value unless written
    };
    for (const Case c : {Case{"mode 2", 1, 2, 0, 191}, Case{"union", 1, 15, 16, 223}, Case{"event 8", 8, 2, 0, 190}}) {
        closeAll();
        for (int line = 0; line < 224; ++line) edges(line, 1, 2, 1, 2);
        frame(c.event, c.mode, 0, c.logic);
        for (int line = 0; line < 224; ++line) {
            const int32_t expected = line <= c.lastWritten ? wlSpan(1, 2) : (line < 192 ? 0 : kWlStale);
            ASSERT_EQ(first(line), expected) << c.what << " line " << line;
        }
    }
}

TEST_F(BattleWindowLinesTest, OddFramesReadTheSecondEdgeTable) {
    edges(5, 10, 20, kWlOff, 0, ev::kWindowEdges);
    edges(5, 30, 40, kWlOff, 0, ev::kWindowEdgesOdd);
    frame(1, 2);
    EXPECT_EQ(first(5), wlSpan(10, 20));
    h.image().write16(battleimage::kFrameCount, 7);
    frame(1, 2);
    EXPECT_EQ(first(5), wlSpan(30, 40));
}

TEST_F(BattleWindowLinesTest, ModeComesFromTheSecondSettingOrTheFirstsNibbles) {
    edges(0, 10, 20, 30, 40);
    struct Case {
        int setting1, setting2;
        int32_t first;
    };
    for (const Case c : {Case{0x00, 8, wlSpan(30, 40)}, Case{0x02, 0, wlSpan(10, 20)}, Case{0x80, 0, wlSpan(30, 40)},
                         Case{0x28, 0, wlSpan(30, 40)}}) {
        h.image().write8(ev::kWindowSetting1, static_cast<uint32_t>(c.setting1));
        h.image().write16(battleimage::kBattleEventId, 1);
        h.image().write8(ev::kWindowSetting2, static_cast<uint32_t>(c.setting2));
        bevent::buildWindowLines(*h.battle);
        EXPECT_EQ(first(0), c.first) << c.setting1 << "/" << c.setting2;
    }
}

// Events with their own frame height take source line i + (maxN - n) for
// line i of n + base lines; counts outside 0..maxN are clamped so the frame
// neither runs past the 224 lines nor starts before line 0.
TEST_F(BattleWindowLinesTest, FrameHeightEventsClampTheirLineCount) {
    struct Case {
        const char* what;
        int event, mode, colourWindow, map;
        bool secondCount;  // eventLineCount2, else eventLineCount
        int count;
        int base, maxN;
        bool window2;  // the rule shows window 2, else window 1
    };
    const Case cases[] = {
        {"63 n 10", 63, 0, 0xF0, 1, true, 10, 176, 16, false},
        {"63 n 16", 63, 0, 0xF0, 1, true, 16, 176, 16, false},
        {"63 n 40", 63, 0, 0xF0, 1, true, 40, 176, 16, false},
        {"63 n -5", 63, 0, 0xF0, 1, true, -5, 176, 16, false},
        {"136 n 0", 136, 8, 0, 1, false, 0, 160, 32, true},
        {"137 n 100", 137, 8, 0, 1, false, 100, 160, 32, true},
        {"137 n -1", 137, 8, 0, 1, false, -1, 160, 32, true},
        {"35 on 475 n 20", 35, 10, 0, 475, true, 20, 176, 16, false},
        {"138 n 33", 138, 10, 0, 1, false, 33, 160, 32, false},
    };
    for (const Case& c : cases) {
        closeAll();
        // Source line s shows (s, s + 1) in the window the rule reads.
        for (int s = 0; s < 224; ++s) {
            if (c.window2) {
                edges(s, kWlOff, 0, s, s + 1);
            } else {
                edges(s, s, s + 1, kWlOff, 0);
            }
        }
        BattleData& data = h.game().battleData;
        data.eventLineCount = c.secondCount ? 0 : c.count;
        data.eventLineCount2 = c.secondCount ? c.count : 0;
        h.game().playData.mapId = c.map;
        frame(c.event, c.mode, c.colourWindow);
        const int n = c.count < 0 ? 0 : (c.count > c.maxN ? c.maxN : c.count);
        const int lines = n + c.base;
        const int skip = c.maxN - n;
        for (int i = 0; i < 192; ++i) {
            const int32_t expected = i < lines ? wlSpan(i + skip, i + skip + 1) : 0;
            ASSERT_EQ(first(i), expected) << c.what << " line " << i;
        }
        EXPECT_EQ(first(192), kWlStale) << c.what << ": nothing past the drawn lines";
    }
}

TEST_F(BattleWindowLinesTest, Event35OffItsMapAndOtherEventsTakeAll192Lines) {
    for (int s = 0; s < 224; ++s) edges(s, s, s + 1, kWlOff, 0);
    h.game().battleData.eventLineCount2 = 4;
    h.game().playData.mapId = 474;
    frame(35, 10);
    EXPECT_EQ(first(0), wlSpan(0, 1));
    EXPECT_EQ(first(191), wlSpan(191, 192));
}

}  // namespace
